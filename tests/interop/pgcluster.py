"""A throwaway PostgreSQL cluster for one interop script (scripts/pg-cluster):
started once, stopped when the script ends, and stopped even when the script
dies, by a guard process that waits for a pipe from the script to close."""

import os
import subprocess

from lumar_interop import SOURCE

SCRIPT = os.path.join(SOURCE, "scripts", "pg-cluster")
PSQL = "/usr/lib/postgresql/15/bin/psql"


class Cluster:
    def __init__(self):
        # pg-cluster gives up on a server that does not come up; the timeout
        # here only bounds initdb on a very busy machine.
        p = subprocess.run([SCRIPT, "start"], capture_output=True, timeout=300)
        if p.returncode != 0:
            raise AssertionError("scripts/pg-cluster could not start a cluster: " + p.stderr.decode().strip())
        self.folder = p.stdout.decode().strip()
        with open(os.path.join(self.folder, "password")) as f:
            self.password = f.read().strip()
        self._guard = subprocess.Popen([SCRIPT, "guard", self.folder], stdin=subprocess.PIPE,
                                       start_new_session=True)

    def conninfo(self, extra=""):
        """The connection string without the password."""
        return f"host={self.folder} user=lumar dbname=postgres {extra}".strip()

    def env(self):
        """Environment entries that give the password."""
        return {"PGPASSWORD": self.password}

    def psql(self, sql):
        """Runs SQL as the superuser; returns what psql prints (unaligned, no headers)."""
        p = subprocess.run([PSQL, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", self.conninfo(), "-c", sql],
                           capture_output=True, env=dict(os.environ, **self.env()), timeout=120)
        if p.returncode != 0:
            raise AssertionError(f"psql failed: {p.stderr.decode()}")
        return p.stdout.decode().strip()

    def halt(self):
        subprocess.run([SCRIPT, "halt", self.folder], check=True, timeout=120)

    def resume(self):
        subprocess.run([SCRIPT, "start", self.folder], check=True, timeout=120)

    def stop(self):
        self._guard.stdin.close()
        self._guard.wait(timeout=120)
