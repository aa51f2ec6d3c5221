"""Runs of lumar-export that do not end well: stopped by a signal while it
writes a million rows, cut short by a full disk, or refused a folder it
cannot write. None may leave a file beside the target or change the file
the user already had, and each failure names the target and the reason.
A replaced file keeps its permissions and owner."""

import errno
import os
import resource
import signal
import sqlite3
import stat
import subprocess
import tempfile
import time
import unittest

from lumar_interop import EXPORT, SOURCE, TempDirTestCase, run

FORMATS = ["txt", "csv", "dif", "slk", "sql", "xml", "dbf", "tex", "html", "rtf", "xls", "xlsx"]
WORKLOAD_ROWS = 1_000_000


def build_workload(path, rows):
    """The benchmark workload of `rows` order rows."""
    con = sqlite3.connect(path, isolation_level=None)
    con.execute("PRAGMA synchronous=OFF")
    con.execute("PRAGMA journal_mode=OFF")
    con.execute(f"CREATE TEMP TABLE params AS SELECT {rows} AS n")
    with open(os.path.join(SOURCE, "bench", "workload.sql"), encoding="utf-8") as f:
        con.executescript(f.read())
    con.close()


def takes_unnamed_files(folder):
    """Whether the file system of `folder` makes unnamed files (O_TMPFILE),
    without which nothing can survive kill -9 unnamed."""
    try:
        os.close(os.open(folder, os.O_TMPFILE | os.O_RDWR, 0o600))
        return True
    except OSError:
        return False


def open_in(pid, folder):
    """Files of the process inside `folder`: named ones and unnamed ones,
    which /proc shows as "<folder>/#<inode> (deleted)"."""
    found = []
    fd_dir = f"/proc/{pid}/fd"
    for fd in os.listdir(fd_dir):
        try:
            target = os.readlink(os.path.join(fd_dir, fd))
        except OSError:
            continue
        if target.startswith(folder + "/"):
            found.append(target)
    return found


class InterruptedRuns(TempDirTestCase):
    @classmethod
    def setUpClass(cls):
        cls._data = tempfile.TemporaryDirectory(prefix="lumar-workload-")
        cls.workload = os.path.join(cls._data.name, "workload.db")
        build_workload(cls.workload, WORKLOAD_ROWS)

    @classmethod
    def tearDownClass(cls):
        cls._data.cleanup()

    def precious(self, name):
        path = self.path(name)
        with open(path, "w") as f:
            f.write("precious")
        return path

    def assert_left_alone(self, path):
        self.assertEqual(os.listdir(self.tmp), [os.path.basename(path)], "nothing beside the target")
        with open(path) as f:
            self.assertEqual(f.read(), "precious")

    def test_signals_during_a_million_rows_leave_nothing_behind(self):
        for sig in [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL]:
            with self.subTest(signal=sig.name):
                if sig == signal.SIGKILL and not takes_unnamed_files(self.tmp):
                    self.skipTest(f"{self.tmp} makes no unnamed files (O_TMPFILE): kill -9 leaves a named one")
                out = self.precious("orders.csv")
                # As a foreground job gets Ctrl-C, whatever the test runner's
                # own signal dispositions are.
                p = subprocess.Popen([EXPORT, "--db", self.workload, "--table", "orders", "-o", out, "--quiet"],
                                     stderr=subprocess.PIPE,
                                     preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
                try:
                    # Signal once the export is writing its file.
                    deadline = time.monotonic() + 120
                    while not open_in(p.pid, self.tmp):
                        self.assertIsNone(p.poll(), p.stderr.read() if p.poll() is not None else "")
                        self.assertLess(time.monotonic(), deadline, "the export never started writing")
                        time.sleep(0.005)
                    p.send_signal(sig)
                    p.wait(timeout=120)
                finally:
                    if p.poll() is None:
                        p.kill()
                        p.wait()
                    p.stderr.close()
                self.assertEqual(p.returncode, -sig)
                self.assert_left_alone(out)
                os.remove(out)

    def test_a_full_disk_names_the_target_and_the_reason_in_every_format(self):
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))

        for fmt in FORMATS:
            with self.subTest(format=fmt):
                out = self.precious("out." + fmt)
                p = subprocess.run([EXPORT, "--db", self.workload, "--table", "orders", "-o", out,
                                    "--set", "ExportRecCount=20000"],
                                   capture_output=True, preexec_fn=limit_file_size, timeout=300)
                err = p.stderr.decode()
                self.assertEqual(p.returncode, 1, err)
                self.assertEqual(err, f'lumar-export: Cannot write to file "{out}". {os.strerror(errno.EFBIG)}\n')
                self.assert_left_alone(out)
                os.remove(out)

                p = run(["--db", self.workload, "--table", "orders", "--format", fmt, "-o", "/dev/full",
                         "--set", "ExportRecCount=20000"], check=False)
                self.assertEqual(p.stderr.decode(),
                                 f'lumar-export: Cannot write to file "/dev/full". {os.strerror(errno.ENOSPC)}\n')

    def test_a_replaced_file_keeps_its_permissions_and_owner(self):
        out = self.precious("customers.csv")
        os.chmod(out, 0o640)
        root = os.geteuid() == 0
        if root:
            os.chown(out, 65534, 65534)
        before = os.stat(out)
        run(["--table", "customers", "-o", out])
        after = os.stat(out)
        self.assertEqual(stat.S_IMODE(after.st_mode), 0o640)
        self.assertEqual((after.st_uid, after.st_gid), (before.st_uid, before.st_gid))
        self.assertEqual(os.listdir(self.tmp), ["customers.csv"])

    def test_a_folder_that_cannot_be_written_is_named(self):
        folder = os.path.join(self.tmp, "locked")
        os.mkdir(folder)
        out = os.path.join(folder, "customers.csv")
        with open(out, "w") as f:
            f.write("precious")
        os.chmod(self.tmp, 0o755)
        os.chmod(folder, 0o555)
        root = os.geteuid() == 0
        preexec = None
        if root:
            # Root writes anywhere: the export runs as nobody, who owns the
            # file but not the folder.
            os.chown(out, 65534, 65534)

            def preexec():
                os.setgid(65534)
                os.setgroups([])
                os.setuid(65534)

            # nobody must reach the program and the sample database, which
            # a checkout in root's home does not let them.
            try:
                probe = subprocess.run([EXPORT, "--table", "customers", "--format", "csv", "-o", os.devnull],
                                       capture_output=True, preexec_fn=preexec, timeout=120)
            except (PermissionError, subprocess.SubprocessError) as e:
                probe = e
            if not isinstance(probe, subprocess.CompletedProcess) or probe.returncode != 0:
                os.chmod(folder, 0o755)
                self.skipTest(f"nobody cannot run {EXPORT}: {probe}")
        try:
            p = subprocess.run([EXPORT, "--table", "customers", "-o", out], capture_output=True,
                               preexec_fn=preexec, timeout=120, env=dict(os.environ, LC_ALL="C"))
        finally:
            os.chmod(folder, 0o755)
        err = p.stderr.decode()
        self.assertEqual(p.returncode, 1, err)
        self.assertIn(f'Cannot create file "{out}". Its folder "{folder}" is not writable '
                      f'({os.strerror(errno.EACCES)})', err)
        self.assertEqual(os.listdir(folder), ["customers.csv"])
        with open(out) as f:
            self.assertEqual(f.read(), "precious")


if __name__ == "__main__":
    unittest.main()
