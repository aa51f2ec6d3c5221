"""XML data packets are well-formed for xmllint and give back every value,
markup characters, line ends and 8-bit text included, under attribute names
mapped from any column name, in whatever encoding they declare."""

import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from exportfixture import FIELDS, ROWS, export
from fixture_tool import TOOL

ATTRS = ["ID", "NAME", "PRICE", "BORN", "ACTIVE", "NOTE", "Customer_name", "Evil___--"]

# ROW values as the default pictures of the C locale render them.
EXPECTED = [
    ["1", "O'Hara", "3.50", "2/29/2024", "True", ROWS[0][5], "Smith", "x"],
    ["2"] + ["null"] * 7,
    ["3", "", "-1,234.57", "12/31/1999", "False", ROWS[2][5], "Zo\u00eb", "'); --"],
    ["4", "Abcdefghijklmnopqrstuvwxyz", "0.00", "1/1/1970", "True", "plain", "Jones", "ok"],
]


class XmlPacketInXmllint(unittest.TestCase):
    def export(self, *props):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        out = os.path.join(tmp, "out.xml")
        self.last = out
        done = export("xml", out, FIELDS, ROWS, *props)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lint = subprocess.run(["xmllint", "--noout", out], capture_output=True)
        self.assertEqual(lint.returncode, 0, lint.stderr.decode())
        self.assertEqual(lint.stderr, b"")
        return ET.parse(out).getroot()

    def check_packet(self, root):
        fields = root.findall("./METADATA/FIELDS/FIELD")
        self.assertEqual([f.get("FieldName") for f in fields], ATTRS)
        self.assertEqual([f.get("DisplayLabel") for f in fields], [f[0] for f in FIELDS])
        self.assertEqual([f.get("FieldType") for f in fields][:5], ["Integer", "String", "Float", "Date", "Boolean"])
        rows = root.findall("./ROWDATA/ROW")
        self.assertEqual([[r.get(a) for a in ATTRS] for r in rows], EXPECTED)
        self.assertEqual([sorted(r.keys()) for r in rows], [sorted(ATTRS)] * len(EXPECTED))

    def test_packet_without_declared_encoding_is_utf8(self):
        self.check_packet(self.export())

    def test_packet_in_a_declared_encoding(self):
        # ISO-8859-5 lacks the e with diaeresis: it goes in as a character
        # reference.
        for encoding in ("windows-1252", "UTF-8", "utf-8", "ISO-8859-5", "ISO-8859-1", "UTF-16"):
            with self.subTest(encoding):
                root = self.export("Options.Encoding=" + encoding)
                self.check_packet(root)
                with open(self.last, "rb") as f:
                    data = f.read()
                declaration = '<?xml version="1.0" encoding="%s" standalone="yes"?>' % encoding
                self.assertEqual(data.decode(encoding).splitlines()[0].lstrip("\ufeff"), declaration)

    def test_cyrillic_code_page_in_its_own_encoding(self):
        # The export's text in Windows-1251, the document in ISO-8859-5 and
        # KOI8-R: the same letters, other bytes.
        for encoding in ("ISO-8859-5", "KOI8-R", "UTF-8"):
            with self.subTest(encoding):
                tmp = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, tmp)
                out = os.path.join(tmp, "c.xml")
                data = os.path.join(tmp, "c.txt")
                with open(data, "wb") as f:
                    f.write("F\tИмя\tstring\t20\nR\tЖёлтый «дом»\n".encode("cp1251"))
                done = subprocess.run([TOOL, "data", "xml", data, out, "Options.Encoding=" + encoding,
                                       "--codepage", "1251"], capture_output=True)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                lint = subprocess.run(["xmllint", "--noout", out], capture_output=True)
                self.assertEqual(lint.stderr, b"")
                root = ET.parse(out).getroot()
                self.assertEqual(root.find("./METADATA/FIELDS/FIELD").get("FieldName"), "Имя")
                self.assertEqual(root.find("./ROWDATA/ROW").get("Имя"), "Жёлтый «дом»")

    def test_encoding_the_system_does_not_know_fails_before_writing(self):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        out = os.path.join(tmp, "out.xml")
        done = export("xml", out, FIELDS, ROWS, "Options.Encoding=no-such-encoding")
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"no-such-encoding", done.stderr)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
