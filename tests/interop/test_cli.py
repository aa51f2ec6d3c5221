"""lumar-export as a user meets it: every bad input gets one line on
standard error and a non-zero exit, a failed export leaves an existing file
as it was, properties are set by name, CSV files are a source, and the
clipboard goes through a desktop clipboard tool."""

import csv
import io
import os
import sqlite3
import stat
import unittest

import xlrd

from lumar_interop import SAMPLE_DB, run, temp_dir


class CommandLine(unittest.TestCase):
    def setUp(self):
        self._tmp = temp_dir()
        self.tmp = self._tmp.name
        self.bad_db = os.path.join(self.tmp, "bad.db")
        con = sqlite3.connect(self.bad_db)
        con.execute("CREATE TABLE t (Id INTEGER, Day DATE)")
        con.executemany("INSERT INTO t VALUES (?, ?)", [(i, f"2024-01-{i:02d}") for i in range(1, 10)])
        con.execute("INSERT INTO t VALUES (10, '2024-02-30')")
        con.commit()
        con.close()

    def tearDown(self):
        self._tmp.cleanup()

    def path(self, name):
        return os.path.join(self.tmp, name)

    def test_bad_input_gets_one_line_and_a_nonzero_exit(self):
        out = self.path("out.csv")
        notes = self.path("notes.csv")
        with open(notes, "w", encoding="utf-8") as f:
            f.write("a,b\n1,2,3\n")
        cases = [
            (["--db", self.path("missing.db"), "--table", "t", "-o", out], "Cannot open database"),
            (["--db", SAMPLE_DB, "--query", "SELEC * FROM orders", "-o", out], "syntax error"),
            (["--db", SAMPLE_DB, "--table", "nope", "-o", out], "no such table: nope"),
            (["--db", SAMPLE_DB, "--table", 'orders"; DROP TABLE orders; --', "-o", out], "no such table"),
            (["--db", SAMPLE_DB, "--query", "DELETE FROM orders", "-o", out], "must only read"),
            (["--db", SAMPLE_DB, "-o", out], "--db needs --table NAME or --query SQL"),
            (["--db", self.bad_db, "--table", "t", "--strict", "-o", out],
             'column "Day", row 10: "2024-02-30" is not a valid date'),
            (["--csv", self.path("missing.csv"), "-o", out], "Cannot open CSV file"),
            (["--csv", notes, "-o", out], "line 2: the row has 3 fields, the header names 2"),
            (["--format", "xyz", "-o", out], 'unknown format "xyz"; the formats are txt, csv'),
            (["-o", self.path("out.xyz")], 'cannot tell the format from'),
            (["--set", "Nope=1", "-o", out], 'Unknown property "Nope" of TLumarASCII'),
            (["--set", "Formats.Nope=1", "-o", out], 'Unknown property "Formats.Nope"'),
            (["--set", "ExportRecCount=abc", "-o", out],
             'Invalid value "abc" for property ExportRecCount: expected an integer'),
            (["--set", "ExportType=etFOO", "-o", out], "expected one of etTXT, etCSV, etDIF, etSYLK"),
            (["--set", "CSVQuoteStrings=maybe", "-o", out], "expected true or false"),
            (["--set", "CSVComma=ab", "-o", out], "expected a single character"),
            (["--set", "Formats=x", "-o", out], "use its sub-properties"),
            (["--set", "novalue", "-o", out], "--set needs NAME=VALUE"),
            (["-o", self.path("no/such/dir/out.csv")], "Cannot create file"),
            (["--codepage", "99999", "-o", out], "Code page 99999 is not supported"),
            (["--codepage", "x", "-o", out], "--codepage needs a code page number"),
            (["--frobnicate"], "unknown option --frobnicate"),
            (["stray"], 'unexpected argument "stray"'),
            (["--table", "a", "--query", "SELECT 1", "-o", out], "either --table or --query"),
            (["--csv", notes, "--table", "a", "-o", out], "--csv cannot be combined"),
            (["--format", "clipboard"], "No clipboard is available"),
            (["--format", "clipboard", "-o", out], "writes to the clipboard, not to -o FILE"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                p = run(args, env_extra={"DISPLAY": "", "WAYLAND_DISPLAY": ""}, check=False)
                err = p.stderr.decode("utf-8", errors="replace")
                self.assertNotEqual(p.returncode, 0)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith("lumar-export: "), err)
                self.assertIn(expected, err)
                self.assertFalse(os.path.exists(out), "no file is left behind")

    def test_a_failed_export_leaves_the_existing_file_alone(self):
        out = self.path("precious.csv")
        with open(out, "w") as f:
            f.write("precious")
        p = run(["--db", self.bad_db, "--table", "t", "--strict", "-o", out], check=False)
        self.assertEqual(p.returncode, 1)
        with open(out) as f:
            self.assertEqual(f.read(), "precious")
        self.assertEqual(sorted(os.listdir(self.tmp)), ["bad.db", "precious.csv"], "no temporary file is left")

    def test_success_is_quiet_and_properties_are_listed_and_set_by_name(self):
        out = self.path("o.slk")
        p = run(["--table", "customers", "-o", out, "--set", "ExportRecCount=5", "--set", "AllowCaptions=false"])
        self.assertEqual(p.stderr, b"")
        with open(out, "rb") as f:
            data = f.read()
        self.assertIn(b"C;X1;Y5;", data)
        self.assertNotIn(b"C;X1;Y6;", data)
        listing = run(["--format", "dif", "--list-properties", "--set", "Header=one",
                       "--set", "Header=two", "--set", "Formats.NullString=—"]).stdout.decode("utf-8")
        for line in ["ExportType = etDIF ", "CSVComma = , ", "Formats.NullString = — ", "    one\n    two\n"]:
            self.assertIn(line, listing)

    def test_a_csv_file_is_a_source(self):
        src = self.path("in.csv")
        with open(src, "w", encoding="utf-8", newline="") as f:
            f.write('Name,Note\r\nZoë,"a, ""b"""\r\nJosé,\r\n')
        out = self.path("out.txt")
        run(["--csv", src, "-o", out])
        with open(out, encoding="cp1252", newline="") as f:
            lines = f.read().split("\r\n")
        self.assertEqual(lines[0].split(), ["Name", "Note"])
        self.assertTrue(lines[1].startswith("Zoë "))
        self.assertTrue(lines[2].startswith("José "))
        # The second column starts at the same place on every line.
        self.assertEqual(lines[0].index("Note"), lines[1].index('a, "b"'))
        self.assertEqual(lines[3:], ["", ""])

    def test_semicolon_and_tab_separated_input(self):
        rows = [["Id", "Name", "Amount"], ["1", "Smith, John", "12,5"], ["2", "a;b", "3"]]
        for separator, option in [(";", []), ("\t", []), (";", ["--csv-separator", ";"]),
                                  ("\t", ["--csv-separator", "tab"])]:
            with self.subTest(separator=separator, option=option):
                src = self.path("in.csv")
                with open(src, "w", encoding="utf-8", newline="") as f:
                    csv.writer(f, delimiter=separator).writerows(rows)
                out = run(["--csv", src, *option, "--format", "csv"]).stdout.decode("cp1252")
                self.assertEqual(list(csv.reader(io.StringIO(out))), rows)
        p = run(["--csv-separator", "|", "--csv", src, "--format", "csv"], check=False)
        self.assertIn("--csv-separator takes , ; or tab", p.stderr.decode())

    def test_csv_columns_get_the_type_of_their_values(self):
        src = self.path("typed.csv")
        with open(src, "w", encoding="utf-8", newline="") as f:
            f.write("Id;Amount;Paid;Day;Zip\r\n1;2.5;true;2024-03-15;0071\r\n2;;false;;1200\r\n")
        out = self.path("typed.xls")
        run(["--csv", src, "-o", out])
        sheet = xlrd.open_workbook(out).sheet_by_index(0)
        self.assertEqual([c.ctype for c in sheet.row(1)],
                         [xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_BOOLEAN, xlrd.XL_CELL_DATE,
                          xlrd.XL_CELL_TEXT])
        self.assertEqual(sheet.cell_value(1, 4), "0071")
        self.assertEqual(xlrd.xldate_as_tuple(sheet.cell_value(1, 3), 0)[:3], (2024, 3, 15))
        self.assertIn(sheet.cell(2, 1).ctype, (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK, xlrd.XL_CELL_TEXT))
        run(["--csv", src, "--csv-text", "-o", out])
        sheet = xlrd.open_workbook(out).sheet_by_index(0)
        self.assertEqual({c.ctype for c in sheet.row(1)}, {xlrd.XL_CELL_TEXT})

    def test_the_clipboard_goes_through_the_desktop_tool(self):
        bin_dir = self.path("bin")
        os.mkdir(bin_dir)
        got = self.path("clipboard.txt")
        tool = os.path.join(bin_dir, "xclip")
        with open(tool, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" > "{got}.args"\ncat > "{got}"\n')
        os.chmod(tool, stat.S_IRWXU)
        env = {"DISPLAY": ":99", "WAYLAND_DISPLAY": "", "PATH": bin_dir + ":" + os.environ["PATH"]}
        run(["--format", "clipboard", "--table", "products", "--set", "ExportRecCount=3",
             "--set", "Separator=;"], env_extra=env)
        with open(got, encoding="utf-8", newline="") as f:
            text = f.read()
        with open(got + ".args") as f:
            self.assertEqual(f.read().strip(), "-selection clipboard")
        lines = text.split("\r\n")
        self.assertTrue(lines[0].startswith("Id;Name;Category;"))
        self.assertIn("Crème brûlée mix;", lines[3])
        self.assertEqual(len(lines), 5)

        # A tool that fails is reported.
        with open(tool, "w") as f:
            f.write("#!/bin/sh\ncat > /dev/null\nexit 3\n")
        p = run(["--format", "clipboard"], env_extra=env, check=False)
        self.assertEqual(p.returncode, 1)
        self.assertIn("failed (exit status 3)", p.stderr.decode())


if __name__ == "__main__":
    unittest.main(verbosity=2)
