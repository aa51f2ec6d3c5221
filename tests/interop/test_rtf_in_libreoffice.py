"""RTF documents of lumar-export as LibreOffice Writer reads them (converted
to OpenDocument, whose XML says what Writer made of the table): a table
wider than the page is fitted to the printable width, every cell has a
drawn border, and the colours of the document and caption fonts reach the
text."""

import os
import subprocess
import unittest
import xml.etree.ElementTree as ET
import zipfile

from lumar_interop import run, temp_dir

NS = {
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}
# Eleven columns, which at their display widths need some 17 inches.
WIDE_SQL = "SELECT * FROM order_report LIMIT 20"


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


def inches(length):
    units = {"in": 1.0, "cm": 1 / 2.54, "mm": 1 / 25.4, "pt": 1 / 72}
    for unit, factor in units.items():
        if length.endswith(unit):
            return float(length[:-len(unit)]) * factor
    raise ValueError(length)


class WriterDocument:
    """The first table of an ODT file and the styles it uses."""

    def __init__(self, path):
        with zipfile.ZipFile(path) as z:
            content = ET.fromstring(z.read("content.xml"))
            styles = ET.fromstring(z.read("styles.xml"))
        self.styles = {s.get(q("style:name")): s for s in content.iter(q("style:style"))}
        layout = next(p for p in styles.iter(q("style:page-layout-properties")) if p.get(q("fo:page-width")))
        self.text_width = inches(layout.get(q("fo:page-width"))) - inches(layout.get(q("fo:margin-left"))) - \
            inches(layout.get(q("fo:margin-right")))
        self.table = next(content.iter(q("table:table")))

    def prop(self, style_name, kind, name):
        style = self.styles.get(style_name)
        props = None if style is None else style.find(q("style:" + kind))
        return None if props is None else props.get(q(name))

    def column_widths(self):
        """Widths in inches; Writer gives them as lengths, or as shares of
        the table's width."""
        lengths, shares = [], []
        for col in self.table.iter(q("table:table-column")):
            repeat = int(col.get(q("table:number-columns-repeated"), "1"))
            style = col.get(q("table:style-name"))
            length = self.prop(style, "table-column-properties", "style:column-width")
            lengths += [None if length is None else inches(length)] * repeat
            share = self.prop(style, "table-column-properties", "style:rel-column-width")
            shares += [None if share is None else float(share.rstrip("*"))] * repeat
        if None not in lengths:
            return lengths
        table_style = self.table.get(q("table:style-name"))
        width = self.prop(table_style, "table-properties", "style:width")
        width = inches(width) if width else \
            self.text_width * float(self.prop(table_style, "table-properties", "style:rel-width").rstrip("%")) / 100
        return [width * share / sum(shares) for share in shares]

    def rows(self):
        """Per row, per cell: (text, text colour, border)."""
        result = []
        for row in self.table.iter(q("table:table-row")):
            cells = []
            for cell in row.iter(q("table:table-cell")):
                cell_style = cell.get(q("table:style-name"))
                border = self.prop(cell_style, "table-cell-properties", "fo:border") or \
                    self.prop(cell_style, "table-cell-properties", "fo:border-left")
                text, colour = "", None
                for p in cell.iter(q("text:p")):
                    colour = colour or self.prop(p.get(q("text:style-name")), "text-properties", "fo:color")
                    for span in p.iter(q("text:span")):
                        colour = self.prop(span.get(q("text:style-name")), "text-properties", "fo:color") or colour
                    text += "".join(p.itertext())
                cells.append((text, colour, border))
            result.append(cells)
        return result


class DocumentsInWriter(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._tmp = temp_dir()
        d = cls._tmp.name
        colours = ["--set", "Options.DefaultFont.Color=clRed", "--set", "Options.HeaderFont.Color=#0000FF"]
        run(["--query", WIDE_SQL, "-o", os.path.join(d, "wide.rtf")] + colours)
        run(["--query", WIDE_SQL, "-o", os.path.join(d, "landscape.rtf"),
             "--set", "Options.PageOrientation=poLandscape"])
        run(["--query", "SELECT Id, Category FROM products", "-o", os.path.join(d, "narrow.rtf")])
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(d, "lo-profile"), "--headless",
                        "--convert-to", "odt", "--outdir", d] + [os.path.join(d, n + ".rtf")
                                                                 for n in ("wide", "landscape", "narrow")],
                       check=True, capture_output=True, timeout=300)
        cls.docs = {n: WriterDocument(os.path.join(d, n + ".odt")) for n in ("wide", "landscape", "narrow")}

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def test_wide_tables_fit_the_printable_width(self):
        for name in ("wide", "landscape"):
            doc = self.docs[name]
            widths = doc.column_widths()
            self.assertEqual(len(widths), 11, name)
            # Fitted to the printable width of a document with RTF's default
            # margins (1.25 inches); Writer's own are narrower (1 inch).
            self.assertLessEqual(sum(widths), doc.text_width + 0.01, name)
            self.assertGreater(sum(widths), doc.text_width * 0.85, name)
            self.assertGreater(min(widths), 0.25, name)
        # A table that fits keeps its widths: the narrow one stays narrower.
        narrow = self.docs["narrow"]
        self.assertLess(sum(narrow.column_widths()), narrow.text_width * 0.8)

    def test_every_cell_has_a_drawn_border(self):
        for name, doc in self.docs.items():
            for row in doc.rows():
                for text, _, border in row:
                    self.assertIsNotNone(border, (name, text))
                    self.assertNotEqual(border, "none", (name, text))
                    self.assertIn("solid", border, (name, text))

    def test_document_and_caption_font_colours_reach_the_text(self):
        rows = self.docs["wide"].rows()
        self.assertEqual(rows[0][0][0], "OrderId")
        self.assertEqual({colour for _, colour, _ in rows[0]}, {"#0000ff"})
        for row in rows[1:]:
            self.assertEqual({colour for _, colour, _ in row}, {"#ff0000"}, row[0][0])
        # Black, the default, is written too, so a reader shows it as black.
        for row in self.docs["narrow"].rows():
            self.assertEqual({colour for _, colour, _ in row}, {"#000000"}, row[0][0])


if __name__ == "__main__":
    unittest.main()
