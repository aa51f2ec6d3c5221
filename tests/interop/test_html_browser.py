"""HTML export read back by a browser: pages render with the colours of
their template, cells show the data's markup characters, quotes and line
breaks as text, multi-page output links its pages and style sheet so that
a browser finds them, and every page is a whole document."""

import os
import tempfile
import unittest

from fixture_tool import run_fixture
from htmlreaders import read_table, render

# The fixture's rows as a reader should see them (&nbsp is a no-break space).
ROWS = [
    ["Id", "Name", "Note", "Paid"],
    ["1", "Smith & Sons <Ltd>", 'He said "hi"', "True"],
    ["2", "a<b", "line1\nline2", "False"],
    ["3", "\xa0", "x\ny\nz", "<maybe>"],
    ["4", "O'Brien", "null", "True"],
    ["5", "Zo\xeb", "a > b && c", "False"],
]


def rgb(value):
    """0x00BBGGRR as the browser's computed-style text."""
    return "rgb(%d, %d, %d)" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def export(cwd, out, *settings):
    run_fixture("html", out, *settings, cwd=cwd)


class HTMLInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        d = cls.tmp.name
        export(d, "classic.html", "Title=Classic & more")
        # Relative name in a folder: the links must still find their files.
        os.mkdir(os.path.join(d, "site"))
        export(d, "site/gray.html", "HTMLTemplate=htGray", "UsingCSS=usExternal", "MaxRecords=2",
               "GenerateIndex=True", "TableOptions.BorderColor=clNavy")
        cls.seen = render({
            "classic": os.path.join(d, "classic.html"),
            "index": os.path.join(d, "site/gray.html"),
            "gray01": os.path.join(d, "site/gray01.html"),
            "gray03": os.path.join(d, "site/gray03.html"),
        })

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def texts(self, name):
        return [[c["text"] for c in row] for row in self.seen[name]["rows"]]

    def test_cells_show_the_data_as_text(self):
        self.assertEqual(self.texts("classic"), ROWS)

    def test_the_classic_template_colours_the_page(self):
        page = self.seen["classic"]
        self.assertEqual(page["title"], "Classic & more")
        self.assertEqual(page["bodyBg"], rgb(0x993333))
        self.assertEqual(page["bodyColor"], rgb(0xFFFFFF))
        header, first, second = page["rows"][0], page["rows"][1], page["rows"][2]
        for cell in header:
            self.assertEqual((cell["bg"], cell["color"], cell["weight"], cell["align"]),
                             (rgb(0x0000FF), rgb(0xFFFFFF), "700", "center"))
        self.assertEqual({c["bg"] for c in first}, {rgb(0xEC7A00)})
        self.assertEqual({c["bg"] for c in second}, {rgb(0xCE6B00)})
        self.assertEqual({c["family"] for c in first + second}, {"Arial"})
        # The align attribute is Chromium's -webkit-left/-webkit-center.
        self.assertEqual([c["align"].replace("-webkit-", "") for c in first], ["left", "left", "left", "center"])

    def test_pages_and_index_link_what_was_written(self):
        d = self.tmp.name
        index = self.seen["index"]
        pages = ["site/gray%02d.html" % k for k in (1, 2, 3)]
        self.assertEqual([a["text"] for a in index["links"]], pages)
        for link, page in zip(index["links"], pages):
            self.assertEqual(link["href"], "file://" + os.path.join(os.path.realpath(d), page))
            self.assertTrue(os.path.exists(os.path.join(d, page)))
        self.assertFalse(os.path.exists(os.path.join(d, "site/gray04.html")))
        # The external style sheet reaches the browser: Gray colours, frame.
        first = self.seen["gray01"]
        self.assertEqual(first["rows"][0][0]["bg"], rgb(0x808080))
        self.assertEqual(first["rows"][1][0]["bg"], rgb(0xFFFFFF))
        self.assertEqual(first["rows"][2][0]["bg"], rgb(0xEEEEEE))
        self.assertEqual(self.texts("gray01"), ROWS[:3])
        self.assertEqual(self.texts("gray03"), [ROWS[0], ROWS[5]])

    def test_every_page_is_a_whole_document(self):
        d = self.tmp.name
        for page in ["classic.html", "site/gray01.html", "site/gray02.html", "site/gray03.html"]:
            reader = read_table(os.path.join(d, page))
            for tag in ("html", "head", "body", "table", "tr", "td"):
                self.assertEqual(reader.open.count(tag), reader.closed.count(tag), (page, tag))
            self.assertEqual(reader.closed[-2:], ["body", "html"], page)
        self.assertEqual(read_table(os.path.join(d, "classic.html")).rows, ROWS)


if __name__ == "__main__":
    unittest.main()
