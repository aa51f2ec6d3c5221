"""What the tests of every database server source share: a throwaway server
of a script of scripts/ (pg-cluster, mariadb-server), and the check that a
password on the command line is gone from the process list while the export
runs."""

import os
import subprocess
import time

from lumar_interop import EXPORT, SOURCE


class ThrowawayServer:
    """Started once, stopped when the script ends, and stopped even when the
    script dies, by a guard process that waits for a pipe from the script to
    close. `folder` holds the server and its file `password`."""

    def __init__(self, script):
        self.script = os.path.join(SOURCE, "scripts", script)
        # The script gives up on a server that does not come up; the timeout
        # here only bounds the set-up on a very busy machine.
        p = subprocess.run([self.script, "start"], capture_output=True, timeout=300)
        if p.returncode != 0:
            raise AssertionError(f"scripts/{script} could not start a server: " + p.stderr.decode().strip())
        self.folder = p.stdout.decode().strip()
        with open(os.path.join(self.folder, "password")) as f:
            self.password = f.read().strip()
        self._guard = subprocess.Popen([self.script, "guard", self.folder], stdin=subprocess.PIPE,
                                       start_new_session=True)

    def halt(self):
        subprocess.run([self.script, "halt", self.folder], check=True, timeout=120)

    def resume(self):
        subprocess.run([self.script, "start", self.folder], check=True, timeout=120)

    def stop(self):
        self._guard.stdin.close()
        self._guard.wait(timeout=120)


def shown_while_running(test, args, running, env=None):
    """Runs lumar-export with `args` until `running()` says the export is
    at work, then returns what /proc and ps show of its arguments; the run
    must end well."""
    p = subprocess.Popen([EXPORT, "--quiet"] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=dict(os.environ, **(env or {})))
    try:
        deadline = time.monotonic() + 60
        while not running():
            test.assertLess(time.monotonic(), deadline, "the export never got to work")
            time.sleep(0.05)
        with open(f"/proc/{p.pid}/cmdline", "rb") as f:
            shown = f.read().decode()
        listed = subprocess.run(["ps", "-o", "args=", "-p", str(p.pid)], capture_output=True).stdout.decode()
    finally:
        _, err = p.communicate(timeout=60)
    test.assertEqual(p.returncode, 0, err)
    return shown + "\n" + listed
