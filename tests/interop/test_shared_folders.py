"""Exports into folders other users can write: in a shared folder (sticky
and world-writable, like /tmp) a symbolic link or named pipe that another
user left under the output's name is refused, whatever the kernel's
protected_symlinks and protected_fifos say; a file the user may not write
is refused as the shell's ">" refuses it. Run as two scratch users."""

import os
import sqlite3
import stat
import unittest

from scratchusers import ScratchUsersTestCase


class SharedFolders(ScratchUsersTestCase):
    def setUp(self):
        super().setUp()
        self.victim, self.attacker = self.user(), self.user()
        self.db = os.path.join(self.tmp, "shop.db")
        con = sqlite3.connect(self.db)
        con.execute("CREATE TABLE t (Name TEXT)")
        con.execute("INSERT INTO t VALUES ('row')")
        con.commit()
        con.close()
        os.chmod(self.db, 0o644)
        self.shared = os.path.join(self.tmp, "shared")
        os.mkdir(self.shared)
        os.chmod(self.shared, 0o1777)
        self.precious = os.path.join(self.victim.home, "precious.txt")
        with open(self.precious, "w") as f:
            f.write("precious")
        self.victim.give(self.precious)

    def export(self, out, fmt=None):
        args = ["--db", self.db, "--table", "t", "-o", out]
        if fmt:
            args += ["--format", fmt]
        return self.export_as(self.victim, args, timeout=30)

    def assert_refused(self, p, *expected):
        err = p.stderr.decode()
        self.assertEqual(p.returncode, 1, err)
        self.assertEqual(err.count("\n"), 1, err)
        for text in expected:
            self.assertIn(text, err)

    def assert_precious(self):
        with open(self.precious) as f:
            self.assertEqual(f.read(), "precious")

    def test_another_users_link_is_not_followed(self):
        for name, fmt in [("report.csv", None), ("report.xls", None), ("report.html", None)]:
            with self.subTest(output=name):
                link = os.path.join(self.shared, name)
                os.symlink(self.precious, link)
                self.attacker.give(link)
                p = self.export(link, fmt)
                self.assert_refused(p, f'Cannot create file "{link}"', "symbolic link of another user")
                self.assert_precious()
                os.remove(link)
        # A link of another user pointing at a link of our own is judged
        # link by link.
        own = os.path.join(self.shared, "own-link")
        os.symlink(self.precious, own)
        self.victim.give(own)
        chain = os.path.join(self.shared, "chain.csv")
        os.symlink("own-link", chain)
        self.attacker.give(chain)
        self.assert_refused(self.export(chain), "symbolic link of another user")
        self.assert_precious()

    def test_own_links_and_the_folder_owners_links_are_followed(self):
        for owner in ["victim", "folder owner"]:
            with self.subTest(owner=owner):
                target = os.path.join(self.victim.home, "target.csv")
                with open(target, "w") as f:
                    f.write("old")
                self.victim.give(target)
                link = os.path.join(self.shared, "mine.csv")
                os.symlink(target, link)
                if owner == "victim":
                    self.victim.give(link)   # else root's, who owns the folder
                p = self.export(link)
                self.assertEqual(p.returncode, 0, p.stderr)
                with open(target) as f:
                    self.assertEqual(f.read().splitlines()[1], '"row"')
                self.assertTrue(os.path.islink(link))
                os.remove(link)

    def test_another_users_pipe_receives_nothing(self):
        fifo = os.path.join(self.shared, "report.csv")
        os.mkfifo(fifo)
        os.chmod(fifo, 0o666)
        self.attacker.give(fifo)
        # Opening a pipe without a reader would block: a refusal is quick.
        p = self.export(fifo, "csv")
        self.assert_refused(p, f'Cannot create file "{fifo}"', "named pipe of another user")

    def test_a_file_the_user_may_not_write_is_refused(self):
        mine = os.path.join(self.victim.home, "readonly.csv")
        with open(mine, "w") as f:
            f.write("keep")
        self.victim.give(mine)
        os.chmod(mine, 0o444)
        open_folder = os.path.join(self.tmp, "open")
        os.mkdir(open_folder)
        os.chmod(open_folder, 0o777)
        roots = os.path.join(open_folder, "roots.csv")
        with open(roots, "w") as f:
            f.write("keep")
        os.chmod(roots, 0o644)
        for path, owner in [(mine, self.victim.uid), (roots, 0)]:
            with self.subTest(path=path):
                self.assert_refused(self.export(path), f'Cannot create file "{path}". Permission denied')
                st = os.stat(path)
                self.assertEqual(st.st_uid, owner)
                self.assertEqual(stat.S_IMODE(st.st_mode), 0o444 if path == mine else 0o644)
                with open(path) as f:
                    self.assertEqual(f.read(), "keep")
                self.assertEqual([n for n in os.listdir(os.path.dirname(path)) if n.startswith(".")], [])


if __name__ == "__main__":
    unittest.main()
