"""Plain users made for one test, for runs that must not be root's: an
export started by a user who received a file, or who writes into a folder
shared with another user. Only root can make them; without root the tests
that need them skip, saying why. Each user gets a home folder inside the
test's folder and is removed, with its group, when the test ends."""

import os
import pwd
import shutil
import subprocess
import unittest
import uuid

from lumar_interop import EXPORT


def skip_unless_root():
    """Skips the calling test when scratch users cannot be made."""
    if os.geteuid() != 0:
        raise unittest.SkipTest("needs root to make scratch users (useradd); CI runs as root")
    for tool in ("useradd", "userdel"):
        if not shutil.which(tool):
            raise unittest.SkipTest(f"{tool} is missing (Debian's passwd package)")


class ScratchUser:
    def __init__(self, homes):
        self.name = "lumar" + uuid.uuid4().hex[:10]
        self.home = os.path.join(homes, self.name)
        subprocess.run(["useradd", "--no-create-home", "--home-dir", self.home, "--shell", "/bin/sh",
                        "--user-group", self.name], check=True, capture_output=True, timeout=60)
        entry = pwd.getpwnam(self.name)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid
        os.mkdir(self.home, 0o755)
        os.chown(self.home, self.uid, self.gid)

    def remove(self):
        subprocess.run(["userdel", self.name], capture_output=True, timeout=60)

    def give(self, path):
        """Makes `path` (a link too) this user's."""
        os.lchown(path, self.uid, self.gid)

    def run(self, args, cwd=None, timeout=60):
        """Runs `args` (a program and its arguments) as this user, in the C
        locale with this user's HOME, by default in that home folder."""
        def become():
            os.setgroups([])
            os.setgid(self.gid)
            os.setuid(self.uid)

        env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "LC_ALL": "C", "LANG": "C"}
        return subprocess.run(args, cwd=cwd or self.home, env=env, preexec_fn=become, capture_output=True,
                              timeout=timeout)


class ScratchUsersTestCase(unittest.TestCase):
    """A test with a folder of its own (self.tmp, which every user may
    enter), a copy of lumar-export there that every user may run (a
    checkout in root's home is out of their reach), and users made on
    demand with self.user()."""

    def setUp(self):
        skip_unless_root()
        import tempfile
        self.tmp = tempfile.mkdtemp(prefix="lumar-users-")
        os.chmod(self.tmp, 0o755)
        self.exporter = os.path.join(self.tmp, "lumar-export")
        shutil.copy(EXPORT, self.exporter)
        os.chmod(self.exporter, 0o755)
        self.homes = os.path.join(self.tmp, "home")
        os.mkdir(self.homes, 0o755)
        self._users = []

    def tearDown(self):
        for user in self._users:
            user.remove()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def user(self):
        u = ScratchUser(self.homes)
        self._users.append(u)
        return u

    def export_as(self, user, args, cwd=None, timeout=60):
        return user.run([self.exporter, *args], cwd=cwd, timeout=timeout)
