"""LaTeX documents compile with pdflatex, whatever the data holds, the
special characters print as they read, and a table longer than a page
breaks across pages with its caption row on each."""

import os
import shutil
import subprocess
import tempfile
import unicodedata
import unittest

from exportfixture import FIELDS, ROWS, export

SPECIALS = '#$%&\\^_{}~<>|"'

# pdftotext's names for what the default fonts draw.
GLYPHS = str.maketrans({"\u02c6": "^", "\u02dc": "~", "\u201d": '"', "\u2019": "'"})


class LatexInPdflatex(unittest.TestCase):
    def compile(self, fields, rows, *props):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        tex = os.path.join(tmp, "out.tex")
        done = export("tex", tex, fields, rows, *props)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        run = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape", "out.tex"],
                             cwd=tmp, capture_output=True, stdin=subprocess.DEVNULL)
        self.assertEqual(run.returncode, 0, run.stdout.decode("latin-1")[-2000:])
        text = subprocess.run(["pdftotext", "-layout", "out.pdf", "-"], cwd=tmp, capture_output=True, check=True)
        self.pages = text.stdout.count(b"\f")
        return unicodedata.normalize("NFC", text.stdout.decode()).translate(GLYPHS)

    def test_awkward_table_compiles(self):
        text = self.compile(FIELDS, ROWS)
        self.assertIn("O'Hara", text)
        self.assertIn("caf\u00e9 line1 line2 end", text)

    def test_special_characters_print_as_they_read(self):
        rows = [[c] for c in SPECIALS] + [["a" + SPECIALS + "b"]]
        lines = [line.strip() for line in self.compile([("NOTE", "string", 40)], rows).splitlines()]
        # The underscore is drawn as a rule, which text extraction reads as
        # nothing (alone) or a blank.
        expected = [c for c in SPECIALS if c != "_"]
        self.assertEqual([l for l in lines if len(l) == 1 and not l.isdigit()], expected)   # not the page number
        self.assertIn(("a" + SPECIALS + "b").replace("_", " "), lines)

    def test_2000_rows_break_across_pages_with_every_row_printed(self):
        rows = [[i, "Customer %d" % i, i * 0.5] for i in range(1, 2001)]
        # TeX Live has no a4paper style for LaTeX 2.09 documents.
        for version, params in (("LaTeX2e", "a4paper"), ("LaTeX209", "")):
            with self.subTest(version):
                text = self.compile([("ID", "integer", 0), ("NAME", "string", 20), ("PRICE", "float", 0)], rows,
                                    "Options.LaTeXVersion=" + version, "Options.DocumentParams=" + params,
                                    "Formats.IntegerFormat=0")
                lines = [line.split() for line in text.splitlines()]
                ids = [int(l[0]) for l in lines if len(l) == 4 and l[0].isdigit() and l[1] == "Customer"]
                self.assertEqual(ids, list(range(1, 2001)))
                self.assertGreater(self.pages, 30)
                # The caption row heads every page.
                self.assertEqual(sum(1 for l in lines if l == ["ID", "NAME", "PRICE"]), self.pages)

    def test_latex209_document_compiles(self):
        text = self.compile(FIELDS, ROWS, "Options.LaTeXVersion=LaTeX209", "Options.DocumentStyle=dsBook",
                            "Options.DocumentParams=")
        self.assertIn("Abcdefghijklmnopqrstuvwxyz", text)


if __name__ == "__main__":
    unittest.main()
