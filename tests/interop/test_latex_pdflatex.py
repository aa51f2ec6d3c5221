"""LaTeX documents compile with pdflatex, whatever the data holds, and the
special characters print as they read."""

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

    def test_latex209_document_compiles(self):
        text = self.compile(FIELDS, ROWS, "Options.LaTeXVersion=LaTeX209", "Options.DocumentStyle=dsBook",
                            "Options.DocumentParams=")
        self.assertIn("Abcdefghijklmnopqrstuvwxyz", text)


if __name__ == "__main__":
    unittest.main()
