"""Multi-page HTML exports (numbered pages, an index, a style sheet) that
do not end well: stopped by a signal at a random moment, or failing after
some pages. The previous set of pages stays whole, byte for byte, until a
run has written the whole new set. And what kill -9 leaves beside a target
is recognisable by its name, and tidied by the next run."""

import os
import random
import re
import signal
import sqlite3
import subprocess
import tempfile
import time
import unittest

from lumar_interop import EXPORT, TempDirTestCase
from test_interrupted_runs import build_workload, open_in

ROWS = 60_000
PAGE_ROWS = 500
HIDDEN = re.compile(r"^\..+\.lumar-(\d+)-[A-Za-z0-9]{6}$")


def snapshot(folder):
    files = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return files


class PageSets(TempDirTestCase):
    @classmethod
    def setUpClass(cls):
        cls._data = tempfile.TemporaryDirectory(prefix="lumar-pages-")
        cls.workload = os.path.join(cls._data.name, "workload.db")
        build_workload(cls.workload, ROWS)

    @classmethod
    def tearDownClass(cls):
        cls._data.cleanup()

    def setUp(self):
        super().setUp()
        self.site = self.path("site")
        os.mkdir(self.site)
        self.index = os.path.join(self.site, "orders.html")

    def command(self, look, db=None, page_rows=PAGE_ROWS, extra=()):
        return [EXPORT, "--quiet", "--db", db or self.workload, "--table", "orders", "-o", self.index,
                "--set", f"MaxRecords={page_rows}", "--set", "GenerateIndex=true", "--set", "UsingCSS=usExternal",
                "--set", f"Title={look}", "--set", f"HTMLOptions.TextFont.Name={look}", *extra]

    def export(self, look, **kw):
        p = subprocess.run(self.command(look, **kw), capture_output=True, timeout=300)
        self.assertEqual(p.returncode, 0, p.stderr)
        return snapshot(self.site)

    def interrupt(self, look, sig, at):
        """Runs an export and sends it `sig` `at` seconds after it started
        writing; returns its exit status."""
        p = subprocess.Popen(self.command(look), stderr=subprocess.DEVNULL,
                             preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        try:
            deadline = time.monotonic() + 120
            while not open_in(p.pid, self.site) and p.poll() is None:
                self.assertLess(time.monotonic(), deadline, "the export never started writing")
                time.sleep(0.001)
            time.sleep(at)
            p.send_signal(sig)
            return p.wait(timeout=120), p.pid
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()

    def test_an_interrupted_run_leaves_the_previous_set_whole(self):
        old = self.export("Old")
        self.assertEqual(len(old), ROWS // PAGE_ROWS + 2)   # pages, index, style sheet
        new = self.export("New")
        self.export("Old")
        # How long a run writes, from its first file to its end.
        started = time.monotonic()
        self.assertEqual(self.interrupt("New", 0, 0)[0], 0)
        writing = time.monotonic() - started
        self.export("Old")
        rng = random.Random(37)
        outcomes = {"old": 0, "new": 0, "renaming": 0}
        for attempt in range(24):
            sig = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL][attempt % 4]
            with self.subTest(attempt=attempt, signal=sig.name):
                status, pid = self.interrupt("New", sig, rng.uniform(0, 0.7 * writing))
                names = os.listdir(self.site)
                hidden = [n for n in names if HIDDEN.match(n)]
                # Only kill -9 leaves hidden copies, of that run alone; the
                # next run removes them.
                self.assertTrue(all(int(HIDDEN.match(n).group(1)) == pid for n in hidden), hidden)
                if hidden:
                    self.assertEqual(sig, signal.SIGKILL)
                after = snapshot(self.site)
                for n in hidden:
                    del after[n]
                self.assertEqual(sorted(after), sorted(old), "no page added, none left over")
                if after == new:
                    outcomes["new"] += 1   # the signal came after the new set was in place
                elif after == old:
                    self.assertEqual(status, -sig)
                    outcomes["old"] += 1
                else:
                    # kill -9 while the finished files were being renamed,
                    # one after another, into place: each is whole, the
                    # index still the old one. Other signals wait for the
                    # renaming to end.
                    self.assertEqual(sig, signal.SIGKILL)
                    self.assertTrue(all(after[n] in (old[n], new[n]) for n in after))
                    self.assertEqual(after["orders.html"], old["orders.html"])
                    outcomes["renaming"] += 1
                if after != old or hidden:
                    self.export("Old")
        self.assertGreater(outcomes["old"], 6, outcomes)

    def test_a_run_failing_after_some_pages_leaves_the_previous_set_whole(self):
        old = self.export("Old")
        bad = self.path("bad.db")
        with open(self.workload, "rb") as src, open(bad, "wb") as dst:
            dst.write(src.read())
        con = sqlite3.connect(bad)
        con.execute("UPDATE orders SET Qty = 'many' WHERE Id = ?", (ROWS - 10,))
        con.commit()
        con.close()
        p = subprocess.run(self.command("New", db=bad, extra=["--strict"]), capture_output=True, timeout=300)
        self.assertEqual(p.returncode, 1)
        self.assertIn("many", p.stderr.decode())
        self.assertTrue(snapshot(self.site) == old)


class LeftoversOfKilledRuns(TempDirTestCase):
    def dead_pid(self):
        p = subprocess.Popen(["true"])
        p.wait()
        return p.pid

    def test_the_next_run_removes_what_a_killed_run_of_ours_left(self):
        target = self.path("orders.csv")
        with open(target, "w") as f:
            f.write("old")
        dead = f".orders.csv.lumar-{self.dead_pid()}-Ab12Cd"
        dead_elsewhere = f".other.txt.lumar-{self.dead_pid()}-Zz90xY"
        alive = f".orders.csv.lumar-{os.getpid()}-Qq11Ww"
        unrelated = ".orders.csv.swp"
        for name in (dead, dead_elsewhere, alive, unrelated):
            with open(self.path(name), "w") as f:
                f.write("copy")
        p = subprocess.run([EXPORT, "--quiet", "--table", "customers", "-o", target], capture_output=True,
                           timeout=120)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(sorted(os.listdir(self.tmp)), sorted(["orders.csv", alive, unrelated]))

    def test_what_kill_9_leaves_is_recognisable(self):
        # Beyond a hundred finished pages, a run holds its pages back under
        # hidden names: kill -9 then leaves them.
        site = self.path("site")
        os.mkdir(site)
        index = os.path.join(site, "c.html")
        command = [EXPORT, "--quiet", "--query", "SELECT * FROM customers, customers AS c2 LIMIT 40000", "-o",
                   index, "--set", "MaxRecords=100", "--set", "GenerateIndex=true"]
        subprocess.run(command, check=True, capture_output=True, timeout=300)
        before = snapshot(site)
        p = subprocess.Popen(command, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 120
        while not [n for n in os.listdir(site) if HIDDEN.match(n)] and p.poll() is None:
            self.assertLess(time.monotonic(), deadline)
            time.sleep(0.001)
        p.kill()
        p.wait()
        left = sorted(set(os.listdir(site)) - set(before))
        self.assertTrue(all(HIDDEN.match(n) and int(HIDDEN.match(n).group(1)) == p.pid for n in left), left)
        subprocess.run(command, check=True, capture_output=True, timeout=300)
        self.assertEqual(sorted(os.listdir(site)), sorted(before))


if __name__ == "__main__":
    unittest.main()
