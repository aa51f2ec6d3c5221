"""RTF documents read back with unrtf: every caption and value in its row
and cell, escaped characters and accented letters included, for documents
exported from the sample database by lumar-export and for documents of a
test host; cell fonts and colours added while rows are written land in the
document's tables without disturbing the text; another code page is named
so that readers decode it."""

import os
import re
import subprocess
import tempfile
import unittest
from html.parser import HTMLParser

from fixture_tool import run_fixture
from lumar_interop import ORDER_REPORT_KINDS, PLAIN_PICTURES, expected_rows, run, temp_dir

TRICKY = [
    "C:\\temp {x}",
    "}{ braces first",
    "\\\\server\\share",
    "back\\slash \\par not a control word",
    "Café naïve Ærøskøbing Zürich",
    "Éclair",
    "€ 12,50 – “quoted” — ‰",
    "two\nlines",
    "dos\r\nbreak",
    "<b>not html</b> & more",
    "tab\there",
    "plain",
]


class TableCells(HTMLParser):
    """Rows of (text, tags) cells from unrtf's HTML. unrtf writes characters
    that come from control symbols (\\\\, \\{, \\'e9, ...) at the start of a
    cell before the cell's opening tag; such text belongs to the next cell."""

    def __init__(self):
        super().__init__()
        self.rows, self.row, self.cell, self.tags, self.pending = [], [], None, [], ""
        self.in_table = False

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.in_table = True
        if not self.in_table:
            return
        if tag == "td":
            self.cell, self.tags, self.pending = self.pending, [], ""
        elif tag == "br":
            self.handle_data_text("\n")
        elif self.cell is not None:
            self.tags.append((tag, dict(attrs)))

    def handle_endtag(self, tag):
        if tag == "table":
            self.in_table = False
        elif tag == "td" and self.cell is not None:
            self.row.append((self.cell, self.tags))
            self.cell = None
        elif tag == "tr":
            self.rows.append(self.row)
            self.row = []

    def handle_data(self, data):
        if self.in_table:
            self.handle_data_text(data.replace("\n", ""))  # source line ends are not text

    def handle_data_text(self, text):
        if self.cell is None:
            self.pending += text
        else:
            self.cell += text


def normal(text):
    # A line break becomes " \par " in a cell: the reader keeps the blank
    # before the break.
    return text.replace("\r\n", "\n").replace("\r", "\n").replace(" \n", "\n")


def read_back(path):
    """unrtf's table rows of the document at `path`."""
    html = subprocess.run(["unrtf", "--html", path], check=True, capture_output=True, timeout=300).stdout
    parser = TableCells()
    parser.feed(html.decode("utf-8"))
    parser.close()
    return parser.rows


def export(records, *options):
    """Runs the fixture over records (lists of str or None, the first naming
    the fields); returns the RTF bytes and unrtf's table rows."""
    with tempfile.TemporaryDirectory() as tmp:
        source, target = os.path.join(tmp, "in"), os.path.join(tmp, "out.rtf")
        text = "\x1e".join("\x1f".join("\x1a" if v is None else v for v in r) for r in records)
        with open(source, "wb") as f:
            f.write(text.encode("utf-8"))
        run_fixture("rtf", source, target, *options)
        with open(target, "rb") as f:
            rtf = f.read()
        return rtf, read_back(target)


def data_records(count):
    rows = []
    for i in range(count):
        rows.append([f"{TRICKY[i % len(TRICKY)]} #{i}", None if i % 7 == 3 else TRICKY[(i * 5 + 3) % len(TRICKY)],
                     f"{i}: {TRICKY[(i + 4) % len(TRICKY)]}"])
    return rows


class SampleDatabase(unittest.TestCase):
    def export(self, tmp, fmt, *extra):
        path = os.path.join(tmp, "orders." + fmt)
        run(["--format", fmt, "-o", path] + PLAIN_PICTURES + list(extra))
        with open(path, "rb") as f:
            return path, f.read()

    def test_order_report_in_every_cell(self):
        names, expected = expected_rows("SELECT * FROM order_report", ORDER_REPORT_KINDS)
        with temp_dir() as tmp:
            path, rtf = self.export(tmp, "rtf")
            _, doc = self.export(tmp, "doc")
            self.assertEqual(doc, rtf, "doc is the same document")
            rows = read_back(path)
        self.assertEqual([c for c, _ in rows[0]], names)
        self.assertEqual([[c for c, _ in r] for r in rows[1:1 + len(expected)]], expected)
        self.assertEqual(len(rows), 1 + len(expected))

    def test_backslashes_and_braces_from_a_query(self):
        sql = ("SELECT Id, '{' || Name || '}' AS Braced, 'C:\\orders\\' || Id || '\\{x}' AS Path,"
               " City || ' \\par' AS City FROM customers ORDER BY Id")
        names, expected = expected_rows(sql, ["int", "text", "text", "text"])
        self.assertIn("\\", expected[0][2])
        with temp_dir() as tmp:
            path = os.path.join(tmp, "q.rtf")
            run(["--query", sql, "-o", path] + PLAIN_PICTURES)
            rows = read_back(path)
        self.assertEqual([[c for c, _ in r] for r in rows], [names] + expected)


class RTFReadBack(unittest.TestCase):
    def check_text(self, records, rows):
        header, data = records[0], records[1:]
        self.assertEqual([c for c, _ in rows[0]], header)
        for i, values in enumerate(data):
            cells = [normal(c) for c, _ in rows[1 + i]]
            self.assertEqual(cells, [normal("null" if v is None else v) for v in values], f"row {i}")
        # The footer follows the last row (unrtf shows it as one more row).
        self.assertEqual([c.strip() for c, _ in rows[1 + len(data)]], ["The end"])

    def test_every_value_in_its_cell(self):
        records = [["Name", "Note {1}", "Ünïcode"]] + data_records(400)
        rtf, rows = export(records)
        self.check_text(records, rows)
        self.assertTrue(max(rtf) < 128, "8-bit bytes are written as \\'hh")

    def test_cell_fonts_and_colours_added_in_place(self):
        # Long enough for the body to be moved in several chunks when the
        # added entries are put into the tables.
        records = [["Name", "Amount", "Note"]] + data_records(9000)
        rtf, rows = export(records, "--styled")
        self.assertGreater(len(rtf), 1024 * 1024)
        self.check_text(records, rows)
        for i in range(len(records) - 1):
            cells = rows[1 + i]

            def attribute(column, name):
                return [attrs[name] for _, attrs in cells[column][1] if name in attrs]

            styled = i % 3 == 1
            self.assertEqual(attribute(0, "face"), ["Courier New"] if styled else [], f"row {i}")
            # A plain cell shows the document's colour (black), named or not.
            plain = ([], ["#000000"])
            self.assertIn(attribute(0, "color"), (["#ff0000"],) if styled else plain, f"row {i}")
            self.assertEqual(attribute(2, "face"), ["Times New Roman"] if styled else [], f"row {i}")
            self.assertIn(attribute(2, "color"), (["#008000"],) if styled else plain, f"row {i}")
        head = rtf[:rtf.index(b"\\f0\\fs20")].decode("ascii")
        self.assertEqual(re.findall(r"\{\\f(\d+)\\fnil ([^;]*);\}", head),
                         [("0", "Arial"), ("1", "Arial"), ("2", "Courier New"), ("3", "Times New Roman")])
        self.assertIn("{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red255\\green255\\blue0;"
                      "\\red0\\green128\\blue0;}", head)

    def test_another_code_page_is_named_and_decoded(self):
        records = [["Имя", "Note"], ["Привет, мир", "Ωμέγα"]]
        _, rows = export(records, "--codepage", "1251")
        # Greek is not in Windows-1251: it arrives as question marks.
        self.check_text([records[0], [records[1][0], "?????"]], rows)


if __name__ == "__main__":
    unittest.main()
