"""lumar-dialog as a user meets it before the window opens: it takes
lumar-export's source options (SQLite, PostgreSQL, CSV) and nothing else, every bad input gets one
line on standard error and a non-zero exit, and without a display it says
so in one line instead of letting Qt abort."""

import os
import subprocess
import unittest

from lumar_interop import BUILD, SAMPLE_DB

DIALOG = os.path.join(BUILD, "dialog", "lumar-dialog", "lumar-dialog")


def run_dialog(args, **env_changes):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(LC_ALL="C", LANG="C", **env_changes)
    return subprocess.run([DIALOG] + args, capture_output=True, env=env, timeout=60)


def error_lines(p):
    # Qt's remark about a missing runtime folder is not ours.
    text = p.stderr.decode(errors="replace")
    return [l for l in text.splitlines() if l and not l.startswith("QStandardPaths:")]


@unittest.skipUnless(os.path.exists(DIALOG), "lumar-dialog is not built (LUMAR_QT off)")
class DialogProgram(unittest.TestCase):
    def test_without_a_display_it_fails_with_one_line(self):
        p = run_dialog([])
        self.assertEqual(p.returncode, 1)
        lines = error_lines(p)
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("no display", lines[0])

    def test_bad_options_get_one_line_and_exit_code_2(self):
        cases = [
            (["--format", "csv"], "unknown option --format"),
            (["-o", "out.csv"], "unknown option -o"),
            (["orders"], 'unexpected argument "orders"'),
            (["--db", SAMPLE_DB], "--db needs --table NAME or --query SQL"),
            (["--csv", "a.csv", "--table", "t"], "--csv cannot be combined"),
            (["--db", SAMPLE_DB, "--table", "a", "--query", "SELECT 1"], "give either --table or --query"),
            (["--codepage", "x"], "--codepage needs a code page number"),
            (["--pg", "dbname=shop"], "--pg needs --table NAME or --query SQL"),
            (["--db", SAMPLE_DB, "--pg", "dbname=shop", "--table", "t"], "give either --db or --pg"),
            (["--mysql", "database=shop"], "--mysql needs --table NAME or --query SQL"),
            (["--mysql", "shop", "--odbc", "DSN=shop", "--table", "t"], "give either --mysql or --odbc"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                p = run_dialog(args, DISPLAY=":99")
                self.assertEqual(p.returncode, 2)
                lines = error_lines(p)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(message, lines[0])

    def test_a_source_that_cannot_be_opened_is_reported_before_the_window(self):
        cases = [
            (["--db", "/no/such.db", "--table", "t"], "Cannot open database"),
            (["--db", SAMPLE_DB, "--table", "nope"], "no such table: nope"),
            (["--csv", "/no/such.csv"], "Cannot open CSV file"),
            (["--pg", "host=/no/such/folder dbname=shop password=Geheim42", "--table", "t"], "PostgreSQL"),
            (["--mysql", "socket=/no/such/mysqld.sock user=me password=Geheim42", "--table", "t"],
             "Cannot connect to MariaDB"),
            (["--odbc", "DSN=nowhere;PWD=Geheim42", "--table", "t"], "Data source name not found"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                p = run_dialog(args, QT_QPA_PLATFORM="offscreen")
                self.assertEqual(p.returncode, 1)
                lines = error_lines(p)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(message, lines[0])
                self.assertNotIn("Geheim42", lines[0])

    def test_help_names_the_source_options(self):
        p = run_dialog(["--help"])
        self.assertEqual(p.returncode, 0)
        text = p.stdout.decode()
        for option in ("--db FILE", "--pg CONNINFO", "--mysql SETTINGS", "--odbc CONNSTR", "--table NAME",
                       "--query SQL", "--csv FILE", "--codepage N"):
            self.assertIn(option, text)


if __name__ == "__main__":
    unittest.main()
