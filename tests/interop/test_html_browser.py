"""HTML pages exported from the sample database with lumar-export, read
back by a real browser (headless Chromium) and by Python's html.parser:
pages render with the colours of their template, cells show the data
(markup characters, quotes and line breaks included) as text, numbered
pages, their index and the external style sheet link each other so that a
browser finds them, and every page is a whole document."""

import os
import sqlite3
import subprocess
import unittest

from htmlreaders import read_table, render
from lumar_interop import (EXPORT, ORDER_REPORT_KINDS, PLAIN_PICTURES, SAMPLE_DB, cp1252, expected_rows,
                           temp_dir)

# Data with markup characters, quotes and line breaks (CR LF, then LF).
TRICKY_SQL = ("SELECT Id, Name, Name || ' <' || Category || '> & co' AS Label, "
              "'line one' || char(13, 10) || 'line two' || char(10) || 'three' AS Lines, InStock "
              "FROM products ORDER BY Id")


def tricky_rows():
    """TRICKY_SQL's rows as a browser should show them: a line break is one
    new line, booleans are True and False."""
    con = sqlite3.connect(f"file:{SAMPLE_DB}?mode=ro", uri=True)
    try:
        cur = con.execute(TRICKY_SQL)
        rows = [[d[0] for d in cur.description]]
        for id_, name, label, lines, in_stock in cur:
            rows.append([str(id_), cp1252(name), cp1252(label), lines.replace("\r\n", "\n"),
                         "True" if in_stock else "False"])
        return rows
    finally:
        con.close()


def rgb(value):
    """A 0x00BBGGRR colour as the browser's computed-style text."""
    return "rgb(%d, %d, %d)" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def export(folder, *args):
    """Runs lumar-export in `folder`, under the C locale, in code page 1252
    (the six scripts in UTF-8 are test_unicode_scripts' part)."""
    env = dict(os.environ, LC_ALL="C", LANG="C")
    p = subprocess.run([os.path.abspath(EXPORT), "--quiet", "--codepage", "1252", *args], cwd=folder, env=env,
                       capture_output=True,
                       timeout=120)
    if p.returncode != 0:
        raise AssertionError(f"lumar-export {args} failed: {p.stderr.decode(errors='replace')}")


class HTMLInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = temp_dir()
        d = cls.tmp.name
        export(d, "--query", TRICKY_SQL, "-o", "products.html", "--set", "Title=Products & prices")
        # A relative name in a folder: the links must still find their files.
        os.mkdir(os.path.join(d, "site"))
        export(d, "--table", "order_report", *PLAIN_PICTURES, "-o", "site/orders.html",
               "--set", "MaxRecords=1000", "--set", "GenerateIndex=true", "--set", "UsingCSS=usExternal",
               "--set", "HTMLTemplate=htGray", "--set", "TableOptions.BorderColor=clNavy")
        names, rows = expected_rows("SELECT * FROM order_report", ORDER_REPORT_KINDS)
        cls.orders = [names] + rows
        cls.seen = render({
            "products": os.path.join(d, "products.html"),
            "index": os.path.join(d, "site/orders.html"),
            "orders01": os.path.join(d, "site/orders01.html"),
            "orders03": os.path.join(d, "site/orders03.html"),
        })

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_cells_show_markup_quotes_and_line_breaks_as_text(self):
        self.assertEqual(self.seen["products"]["texts"], tricky_rows())
        self.assertEqual(self.seen["products"]["title"], "Products & prices")

    def test_the_classic_template_colours_the_page(self):
        page = self.seen["products"]
        self.assertEqual((page["bodyBg"], page["bodyColor"]), (rgb(0x993333), rgb(0xFFFFFF)))
        header, first, second = page["styles"]
        for cell in header:
            self.assertEqual((cell["bg"], cell["color"], cell["weight"], cell["align"]),
                             (rgb(0x0000FF), rgb(0xFFFFFF), "700", "center"))
        self.assertEqual({c["bg"] for c in first}, {rgb(0xEC7A00)})
        self.assertEqual({c["bg"] for c in second}, {rgb(0xCE6B00)})
        self.assertEqual({c["color"] for c in first + second}, {rgb(0xFFFFFF)})
        self.assertEqual({c["family"] for c in first + second}, {"Arial"})
        self.assertEqual([c["align"] for c in first], ["right", "left", "left", "left", "center"])
        self.assertIsNone(page["frameBg"])

    def test_pages_hold_the_rows_in_the_colours_of_their_external_style_sheet(self):
        first, last = self.seen["orders01"], self.seen["orders03"]
        self.assertEqual(first["texts"], self.orders[:1001])
        self.assertEqual(last["texts"], [self.orders[0]] + self.orders[2001:])
        for page in (first, last):
            header, odd, even = page["styles"]
            self.assertEqual({c["bg"] for c in header}, {rgb(0x808080)})
            self.assertEqual({c["bg"] for c in odd}, {rgb(0xFFFFFF)})
            self.assertEqual({c["bg"] for c in even}, {rgb(0xEEEEEE)})
            self.assertEqual(page["frameBg"], rgb(0x800000))

    def test_the_index_links_every_page_that_was_written(self):
        d = os.path.realpath(self.tmp.name)
        pages = ["site/orders%02d.html" % k for k in (1, 2, 3)]
        links = self.seen["index"]["links"]
        self.assertEqual([a["text"] for a in links], pages)
        self.assertEqual([a["href"] for a in links], ["file://" + os.path.join(d, p) for p in pages])
        for p in pages:
            self.assertTrue(os.path.exists(os.path.join(d, p)))
        self.assertFalse(os.path.exists(os.path.join(d, "site/orders04.html")))

    def test_every_page_is_a_whole_document_holding_its_rows(self):
        d = self.tmp.name
        rows = []
        for page in ["site/orders01.html", "site/orders02.html", "site/orders03.html"]:
            reader = read_table(os.path.join(d, page))
            for tag in ("html", "head", "body", "table", "tr", "td"):
                self.assertEqual(reader.open.count(tag), reader.closed.count(tag), (page, tag))
            self.assertEqual(reader.closed[-2:], ["body", "html"], page)
            self.assertEqual(reader.rows[0], self.orders[0], page)
            rows += reader.rows[1:]
        self.assertEqual(rows, self.orders[1:])
        self.assertEqual(read_table(os.path.join(d, "products.html")).rows,
                         [[c if c else "\xa0" for c in r] for r in tricky_rows()])


if __name__ == "__main__":
    unittest.main()
