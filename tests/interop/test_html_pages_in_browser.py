"""HTML pages of lumar-export as headless Chromium sees them: pages declare
the character set of their bytes, colours given as #RRGGBB and system
colours show as the colours they name, a page set written under an
absolute name still finds its pages and style sheet after it is moved, and
a multi-page export without an index leaves no empty file behind."""

import os
import shutil
import unittest

from htmlreaders import render
from lumar_interop import run, temp_dir


def rgb(r, g, b):
    return "rgb(%d, %d, %d)" % (r, g, b)


class PagesInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._tmp = temp_dir()
        d = cls.tmp = cls._tmp.name
        # Mostly ASCII: a browser guessing the code page takes Windows-1252.
        run(["--query", "SELECT Id, 'Łódź' AS City, 'Ωμέγα' AS Greek FROM products ORDER BY Id", "--codepage", "1250",
             "-o", os.path.join(d, "polish.html")])
        run(["--table", "products", "-o", os.path.join(d, "colours.html"),
             "--set", "HTMLOptions.BackgroundColor=#336699", "--set", "TableOptions.TableBgColor=clBtnFace",
             "--set", "TableOptions.TableFontColor=clWindowText", "--set", "TableOptions.OddRowBgColor=#FFCC00"])
        # A page set under an absolute name, moved to another folder after.
        written = os.path.join(d, "written", "site")
        os.makedirs(written)
        run(["-o", os.path.join(written, "orders.html"), "--set", "MaxRecords=1000", "--set", "GenerateIndex=true",
             "--set", "UsingCSS=usExternal", "--set", "HTMLTemplate=htGray"])
        shutil.move(os.path.join(d, "written"), os.path.join(d, "moved"))
        moved = os.path.join(d, "moved", "site")
        cls.seen = render({
            "polish": os.path.join(d, "polish.html"),
            "colours": os.path.join(d, "colours.html"),
            "index": os.path.join(moved, "orders.html"),
            "page2": os.path.join(moved, "orders02.html"),
        })
        cls.moved = moved

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def test_pages_declare_the_character_set_of_their_bytes(self):
        page = self.seen["polish"]
        self.assertEqual(page["charset"], "windows-1250")
        # Greek is not in Windows-1250: it arrives as question marks.
        self.assertEqual(page["texts"][:2], [["Id", "City", "Greek"], ["1", "Łódź", "?????"]])
        self.assertEqual(self.seen["colours"]["charset"], "windows-1252")

    def test_colours_as_text_and_system_colours_show_as_named(self):
        page = self.seen["colours"]
        self.assertEqual(page["bodyBg"], rgb(0x33, 0x66, 0x99))
        _, first, second = page["styles"]
        self.assertEqual({(c["bg"], c["color"]) for c in first}, {(rgb(240, 240, 240), rgb(0, 0, 0))})
        self.assertEqual({c["bg"] for c in second}, {rgb(0xFF, 0xCC, 0x00)})

    def test_a_moved_page_set_finds_its_pages_and_style_sheet(self):
        index, page = self.seen["index"], self.seen["page2"]
        hrefs = [a["raw"] for a in index["links"]]
        self.assertEqual(hrefs, ["orders01.html", "orders02.html", "orders03.html"])
        for a in index["links"]:
            self.assertTrue(os.path.exists(a["href"][len("file://"):]), a["href"])
        self.assertEqual(index["sheets"], ["orders01.css"])
        self.assertEqual(page["sheets"], ["orders01.css"])
        # The moved style sheet still colours the page (htGray's caption row).
        self.assertEqual({c["bg"] for c in page["styles"][0]}, {rgb(0x80, 0x80, 0x80)})
        self.assertEqual(len(page["texts"]), 1001)

    def test_pages_without_an_index_leave_no_file_under_the_given_name(self):
        folder = os.path.join(self.tmp, "no-index")
        os.mkdir(folder)
        target = os.path.join(folder, "orders.html")
        run(["-o", target, "--set", "MaxRecords=1000"])
        self.assertEqual(sorted(os.listdir(folder)), ["orders01.html", "orders02.html", "orders03.html"])


if __name__ == "__main__":
    unittest.main()
