"""Cells that spreadsheet programs run as formulas. By default lumar-export
keeps the data as it is, and LibreOffice and gnumeric run such a CSV or DIF
cell (a live HYPERLINK, say); with EscapeFormulas set they read the same
cell as text."""

import csv
import os
import shutil
import subprocess
import unittest

from lumar_interop import TempDirTestCase, run

FORMULAS = ["=1+2", '=HYPERLINK("http://example.com","click")']
DATA = ["-12.5", "plain"]


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


def as_text(cell):
    """A cell read as text: gnumeric drops the apostrophe that marks it,
    LibreOffice keeps it."""
    return cell[1:] if cell.startswith("'") else cell


@unittest.skipUnless(shutil.which("ssconvert") and shutil.which("soffice"), "needs gnumeric and LibreOffice")
class FormulaInjection(TempDirTestCase):
    def setUp(self):
        super().setUp()
        self.source = os.path.join(self.tmp, "in.csv")
        with open(self.source, "w", encoding="utf-8", newline="") as f:
            csv.writer(f).writerows([["Value"]] + [[v] for v in FORMULAS + DATA])

    def export(self, fmt, escaped):
        out = os.path.join(self.tmp, f"{'escaped' if escaped else 'plain'}.{fmt}")
        run(["--csv", self.source, "-o", out, "--set", f"EscapeFormulas={escaped}"])
        return out

    def gnumeric(self, path):
        out = path + ".gnumeric.csv"
        subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_csv", path, out], check=True,
                       capture_output=True, timeout=120)
        return [row[0] if row else "" for row in read_csv(out)[1:]]

    def libreoffice(self, paths):
        profile = os.path.join(self.tmp, "profile")
        outdir = os.path.join(self.tmp, "soffice")
        subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", outdir, *paths],
                       check=True, capture_output=True, timeout=300, stdin=subprocess.DEVNULL)
        return [[row[0] if row else "" for row in read_csv(os.path.join(outdir, os.path.basename(p)))[1:]]
                for p in paths]

    def check(self, reader, plain, escaped):
        n = len(FORMULAS)
        for value, cell in zip(FORMULAS, plain[:n]):
            self.assertNotEqual(cell, value, f"{reader} runs {value!r} by default")
        self.assertEqual([as_text(c) for c in escaped], FORMULAS + DATA, reader)
        self.assertEqual(plain[n:], DATA, reader)

    def test_escaped_cells_are_text_and_plain_ones_formulas(self):
        csv_plain, csv_escaped = self.export("csv", False), self.export("csv", True)
        self.check("gnumeric (CSV)", self.gnumeric(csv_plain), self.gnumeric(csv_escaped))
        self.check("gnumeric (DIF)", self.gnumeric(self.export("dif", False)),
                   self.gnumeric(self.export("dif", True)))
        plain, escaped = self.libreoffice([csv_plain, csv_escaped])
        self.check("LibreOffice (CSV)", plain, escaped)
        self.assertEqual(plain[:2], ["3", "click"])


if __name__ == "__main__":
    unittest.main()
