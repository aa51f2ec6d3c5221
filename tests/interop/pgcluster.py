"""A throwaway PostgreSQL cluster for one interop script (scripts/pg-cluster,
serversources.ThrowawayServer)."""

import os
import subprocess

from serversources import ThrowawayServer

PSQL = "/usr/lib/postgresql/15/bin/psql"


class Cluster(ThrowawayServer):
    def __init__(self):
        super().__init__("pg-cluster")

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
