"""A throwaway MariaDB server for one interop script (scripts/mariadb-server,
serversources.ThrowawayServer). lumar-export reads the password from
~/.my.cnf of a home folder of its own (env()), as a person keeps it."""

import os
import subprocess

from serversources import ThrowawayServer


def unescape_batch(value):
    """A value as `mariadb --batch` writes it: NULL, and \\n \\t \\0 \\\\ escaped."""
    if value == b"NULL":
        return None
    out, i = bytearray(), 0
    while i < len(value):
        if value[i] == 0x5C and i + 1 < len(value):
            out += {ord("n"): b"\n", ord("t"): b"\t", ord("0"): b"\0", ord("\\"): b"\\"}.get(value[i + 1],
                                                                                          value[i + 1:i + 2])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return bytes(out)


class Server(ThrowawayServer):
    def __init__(self):
        super().__init__("mariadb-server")
        self.socket = os.path.join(self.folder, "mysqld.sock")
        self.home = os.path.join(self.folder, "home")
        os.mkdir(self.home)
        with open(os.path.join(self.home, ".my.cnf"), "w") as f:
            f.write(f"[client]\npassword={self.password}\n")

    def settings(self, extra=""):
        """The settings of --mysql without the password."""
        return f"socket={self.socket} user=lumar database=lumar {extra}".strip()

    def env(self):
        """Environment entries under which the password comes from ~/.my.cnf."""
        return {"HOME": self.home}

    def client(self, sql, *options):
        """The mariadb client's output of `sql` (bytes)."""
        p = subprocess.run(["mariadb", f"--defaults-file={self.folder}/client.cnf", *options, "-e", sql],
                           capture_output=True, timeout=120)
        if p.returncode != 0:
            raise AssertionError(f"mariadb failed: {p.stderr.decode()}")
        return p.stdout

    def sql(self, sql):
        """Runs SQL in database lumar (backslashes are no escapes); returns the output as text."""
        return self.client("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES'; " + sql,
                           "--batch", "--skip-column-names").decode().strip()

    def rows(self, sql):
        """Column names and rows of a query as `mariadb --batch` gives them:
        each value its bytes, or None for NULL."""
        lines = self.client(sql, "--batch").split(b"\n")[:-1]
        names = lines[0].decode().split("\t")
        return names, [[unescape_batch(v) for v in line.split(b"\t")] for line in lines[1:]]
