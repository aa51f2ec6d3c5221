"""An options file someone sent, run with lumar-export --options: what it
names as the HTML style sheet cannot overwrite a file beside the output
(a shell's start-up file, the database, the options file itself), and what
it puts into the style sheet and the page head (font name, background
file, title) stays inside its declaration or element."""

import os
import sqlite3
import subprocess
import unittest
from html.parser import HTMLParser

import tinycss2

from lumar_interop import TempDirTestCase, run
from scratchusers import ScratchUsersTestCase

HTML = 3
ATTACK = "Arial; } BODY { x: y } /* $(id > owned.txt) #"


def options_file(path, extra):
    text = ("[GENERAL]\r\nExportType=3\r\nFileName=report.html\r\n[FIELDS]\r\nfield0=Name\r\n" + extra)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def shop(path):
    con = sqlite3.connect(path)
    con.execute("CREATE TABLE customers (Name TEXT)")
    con.executemany("INSERT INTO customers VALUES (?)", [("Ann",), ("Bob",)])
    con.commit()
    con.close()


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class ReceivedFileInAHomeFolder(ScratchUsersTestCase):
    def test_the_style_sheet_cannot_overwrite_a_file_beside_the_output(self):
        victim = self.user()
        home = victim.home
        bashrc = os.path.join(home, ".bashrc")
        with open(bashrc, "w") as f:
            f.write("alias ll='ls -l'\n")
        shop(os.path.join(home, "shop.db"))
        for path in (bashrc, os.path.join(home, "shop.db")):
            victim.give(path)
        cases = [
            (".bashrc", bashrc),
            ("shop.db", os.path.join(home, "shop.db")),
            ("attack.cfg", os.path.join(home, "attack.cfg")),
        ]
        for css, target in cases:
            with self.subTest(css=css):
                cfg = os.path.join(home, "attack.cfg")
                options_file(cfg, f"[HTML]\r\nCSS=1\r\nCSSFile={css}\r\nFontName={ATTACK}\r\n")
                victim.give(cfg)
                with open(target, "rb") as f:
                    before = f.read()
                p = self.export_as(victim, ["--db", "shop.db", "--table", "customers", "--options", "attack.cfg",
                                            "-o", "report.html"])
                err = p.stderr.decode()
                self.assertIn(p.returncode, (1, 2), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(css, err)
                with open(target, "rb") as f:
                    self.assertEqual(f.read(), before)
                self.assertFalse(os.path.exists(os.path.join(home, "report.html")))
        # The same through --set, without an options file.
        p = self.export_as(victim, ["--db", "shop.db", "--table", "customers", "-o", "report.html",
                                    "--set", "UsingCSS=usExternal", "--set", "CSSFileName=shop.db"])
        self.assertEqual(p.returncode, 2, p.stderr)
        self.assertIn("the style sheet \"shop.db\" is the database being read", p.stderr.decode())
        con = sqlite3.connect(os.path.join(home, "shop.db"))
        self.assertEqual(con.execute("SELECT count(*) FROM customers").fetchone(), (2,))
        con.close()
        # Nothing ran a command in the next shell.
        subprocess.run(["/bin/bash", "-c", f"source {bashrc}"], cwd=home, timeout=30, capture_output=True)
        self.assertFalse(os.path.exists(os.path.join(home, "owned.txt")))


class PageHead:
    """The title's text and the style elements' text of a page."""

    class _Parser(HTMLParser):
        def __init__(self):
            super().__init__()
            self.open, self.title, self.styles, self.tags = None, "", [], []

        def handle_starttag(self, tag, attrs):
            self.tags.append(tag)
            self.open = tag
            if tag == "style":
                self.styles.append("")

        def handle_endtag(self, tag):
            self.open = None

        def handle_data(self, data):
            if self.open == "title":
                self.title += data
            elif self.open == "style":
                self.styles[-1] += data

    def __init__(self, text):
        p = self._Parser()
        p.feed(text)
        self.title, self.styles, self.tags = p.title, p.styles, p.tags


def rules(css):
    """The selectors of a style sheet's rules and each rule's declarations
    as (name, value tokens)."""
    found = {}
    for rule in tinycss2.parse_stylesheet(css, skip_comments=True, skip_whitespace=True):
        assert rule.type == "qualified-rule", rule
        selector = tinycss2.serialize(rule.prelude).strip()
        declarations = [d for d in tinycss2.parse_declaration_list(rule.content, skip_comments=True,
                                                                   skip_whitespace=True)]
        for d in declarations:
            assert d.type == "declaration", (selector, d)
        found[selector] = {d.lower_name: [t for t in d.value if t.type != "whitespace"] for d in declarations}
    return found


class ValuesStayInTheirPlaces(TempDirTestCase):
    TITLE = "Orders </Title><script>alert(1)</script>\r\n<b>"
    BACKGROUND = 'x.png"); } BODY { color: red } </style><script>alert(2)</script>'

    def export(self, css_setting):
        db = self.path("shop.db")
        shop(db)
        out = self.path("report.html")
        run(["--codepage", "65001", "--db", db, "--table", "customers", "-o", out, *css_setting,
             "--set", "Title=" + self.TITLE, "--set", "HTMLOptions.TextFont.Name=" + ATTACK,
             "--set", "HTMLOptions.BackgroundFileName=" + self.BACKGROUND])
        return out

    def check_sheet(self, css):
        found = rules(css)
        # The rules of a page without such values, no more.
        db, plain = self.path("shop.db"), self.path("plain.html")
        run(["--db", db, "--table", "customers", "-o", plain])
        self.assertEqual(sorted(found), sorted(rules(PageHead(read(plain)).styles[0])))
        body = found["BODY"]
        self.assertEqual([(t.type, t.value) for t in body["font-family"]], [("string", ATTACK)])
        url = body["background-image"]
        self.assertEqual(len(url), 1)
        self.assertEqual(url[0].type, "function")
        self.assertEqual([t.value for t in url[0].arguments], [self.BACKGROUND])

    def test_inside_the_page(self):
        page = PageHead(read(self.export([])))
        self.assertEqual(page.title, "Orders </Title><script>alert(1)</script>  <b>")
        self.assertNotIn("script", page.tags)
        self.assertEqual(len(page.styles), 1)
        self.check_sheet(page.styles[0])

    def test_in_a_style_sheet_file(self):
        out = self.export(["--set", "UsingCSS=usExternal"])
        self.check_sheet(read(self.path("report.css")))
        self.assertNotIn("script", PageHead(read(out)).tags)

    def test_plain_font_lists_stay_as_written(self):
        db = self.path("shop.db")
        shop(db)
        out = self.path("plain.html")
        run(["--db", db, "--table", "customers", "-o", out,
             "--set", "HTMLOptions.TextFont.Name=Segoe UI, 'Times New Roman', sans-serif"])
        families, words = [], []
        for t in rules(PageHead(read(out)).styles[0])["BODY"]["font-family"] + [None]:
            if t is None or t.type == "literal":
                families.append(" ".join(words))
                words = []
            else:
                words.append(t.value)
        self.assertEqual(families, ["Segoe UI", "Times New Roman", "sans-serif"])


class OptionsFileShapes(TempDirTestCase):
    """A file as an editor saves it is read; a file that names no export
    type, or is no options file at all, fails in one line and writes
    nothing."""

    def export(self, content):
        cfg = self.path("shape.cfg")
        with open(cfg, "wb") as f:
            f.write(content)
        db = self.path("shop.db")
        if not os.path.exists(db):
            shop(db)
        out = self.path("out.csv")
        return run(["--db", db, "--table", "customers", "--options", cfg, "-o", out], check=False), out

    def test_a_byte_order_mark_and_any_line_ends_are_read(self):
        body = "[GENERAL]|ExportType=7|[FIELDS]|field0=Name|[CSV]|Comma=;|QuoteStrings=0|"
        for name, text in [("BOM and CR LF", b"\xef\xbb\xbf" + body.replace("|", "\r\n").encode()),
                           ("CR", body.replace("|", "\r").encode()), ("LF", body.replace("|", "\n").encode())]:
            with self.subTest(file=name):
                p, out = self.export(text)
                self.assertEqual(p.returncode, 0, p.stderr)
                with open(out, encoding="utf-8", newline="") as f:
                    self.assertEqual(f.read().splitlines(), ["Name", "Ann", "Bob"])
                os.remove(out)

    def test_a_file_without_an_export_type_fails_in_one_line(self):
        no_type, too_many = "names no export type", "sections, more than an options file has"
        cases = [("empty", b"", no_type), ("only a byte-order mark", b"\xef\xbb\xbf", no_type),
                 ("no number", b"[GENERAL]\r\nExportType=NaN\r\n", no_type),
                 ("no key", b"[GENERAL]\r\nFileName=x.xls\r\n", no_type),
                 ("64,000 sections", b"".join(b"[S%d]\r\n" % i for i in range(64000)), too_many),
                 ("20,000 styles", b"[GENERAL]\r\nExportType=0\r\n" +
                  b"".join(b"[XLS_STYLE_%d]\r\nFont.Size=9\r\n" % i for i in range(20000)), too_many)]
        for name, text, expected in cases:
            with self.subTest(file=name):
                p, out = self.export(text)
                err = p.stderr.decode()
                self.assertEqual(p.returncode, 1, err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn("shape.cfg", err)
                self.assertIn(expected, err)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
