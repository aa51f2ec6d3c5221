"""Cells that try to break out of their place in the file: text in a column
SQLite declares BOOLEAN, read back with Python's csv reader."""

import csv
import os
import sqlite3
import unittest

from lumar_interop import TempDirTestCase, run

LIVE = '=HYPERLINK("http://example.com","click")'


class BooleanColumnsHoldingText(TempDirTestCase):
    VALUES = [1, 0, None, "x\n" + LIVE, "a,b", '"quoted"', "=1+2"]

    def setUp(self):
        super().setUp()
        self.db = self.path("flags.db")
        con = sqlite3.connect(self.db)
        con.execute("CREATE TABLE t (Id INTEGER, Flag BOOLEAN)")
        con.executemany("INSERT INTO t VALUES (?, ?)", list(enumerate(self.VALUES)))
        con.commit()
        con.close()

    def test_text_is_quoted_and_escaped_like_any_text(self):
        for escape in ["false", "true"]:
            for plain in [[], ["--plain"]]:
                with self.subTest(EscapeFormulas=escape, plain=plain):
                    out = self.path("flags.csv")
                    run(["--codepage", "65001", "--db", self.db, "--table", "t", "-o", out, *plain,
                         "--set", "EscapeFormulas=" + escape])
                    with open(out, encoding="utf-8", newline="") as f:
                        rows = list(csv.reader(f))
                    self.assertEqual(len(rows), 1 + len(self.VALUES), rows)
                    self.assertTrue(all(len(r) == 2 for r in rows), rows)
                    flags = [r[1] for r in rows[1:]]
                    texts = [v for v in self.VALUES[3:]]
                    if escape == "true":
                        texts = ["'" + v if v.startswith("=") else v for v in texts]
                    self.assertEqual(flags[3:], texts)
                    # The Boolean's own texts stay as they were.
                    if plain:
                        self.assertEqual(flags[:3], ["true", "false", ""])
                    else:
                        self.assertEqual(flags[:2], ["True", "False"])
                    # No line of the file starts a live formula.
                    with open(out, encoding="utf-8", newline="") as f:
                        for line in f.read().split("\r\n"):
                            self.assertFalse(line.startswith("="), line)


if __name__ == "__main__":
    unittest.main()
