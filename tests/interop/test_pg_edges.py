"""lumar-export --pg at the edges: a server that accepts and never answers
fails after a connect timeout with a message saying so; a numeric beyond a
double's range is written as its text with a warning, and the time
24:00:00 as the end of the day, read from a throwaway PostgreSQL cluster."""

import csv
import os
import socket
import subprocess
import time
import unittest

from lumar_interop import EXPORT, temp_dir
from pgcluster import Cluster


class SilentServer(unittest.TestCase):
    def test_a_server_that_never_answers_fails_after_the_connect_timeout(self):
        with socket.socket() as server:
            server.bind(("127.0.0.1", 0))
            server.listen(8)   # connections complete in the backlog; nothing answers them
            port = server.getsockname()[1]
            env = {k: v for k, v in os.environ.items() if not k.startswith("PG")}
            env["LC_ALL"] = "C"
            for extra, limit in [("connect_timeout=2", 2), ("", 15)]:
                with self.subTest(conninfo=extra or "default"):
                    started = time.monotonic()
                    p = subprocess.run([EXPORT, "--pg", f"host=127.0.0.1 port={port} dbname=x user=y {extra}",
                                        "--table", "t", "--format", "csv"],
                                       capture_output=True, env=env, timeout=limit + 30)
                    took = time.monotonic() - started
                    err = p.stderr.decode()
                    self.assertEqual(p.returncode, 1, err)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertIn("timeout expired (the server did not answer in time", err)
                    self.assertGreaterEqual(took, limit - 1)


class ValuesAtTheEdges(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cluster = Cluster()
        cls.cluster.psql("CREATE TABLE edges AS SELECT 1 AS id, 1e-400::numeric AS tiny, 1.5::numeric AS fine, "
                         "'24:00:00'::time AS at, '12:30:00'::time AS noon")

    @classmethod
    def tearDownClass(cls):
        cls.cluster.stop()

    def export(self, source):
        with temp_dir() as tmp:
            out = os.path.join(tmp, "edges.csv")
            p = subprocess.run([EXPORT, "--pg", self.cluster.conninfo(), *source, "--plain", "-o", out],
                               capture_output=True, env=dict(os.environ, LC_ALL="C", **self.cluster.env()),
                               timeout=120)
            self.assertEqual(p.returncode, 0, p.stderr)
            with open(out, encoding="utf-8", newline="") as f:
                return list(csv.reader(f)), p.stderr.decode()

    def test_both_are_values(self):
        tiny = "0." + "0" * 399 + "1"
        # An interval column has the rows read as text rather than binary.
        for source in (["--table", "edges"], ["--query", "SELECT * FROM edges"],
                       ["--query", "SELECT id, tiny, fine, at, noon, interval '1 day' AS span FROM edges"]):
            with self.subTest(source=source):
                rows, err = self.export(source)
                self.assertEqual(rows[1][:5], ["1", tiny, "1.5", "23:59:59", "12:30:00"])
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn('column "tiny"', err)
                self.assertNotIn("\\x", err)


if __name__ == "__main__":
    unittest.main()
