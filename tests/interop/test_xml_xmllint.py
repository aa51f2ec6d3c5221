"""XML data packets are well-formed for xmllint and give back every value,
markup characters, line ends and 8-bit text included, under attribute names
mapped from any column name."""

import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from exportfixture import FIELDS, ROWS, export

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

    def test_packet_in_a_declared_code_page(self):
        self.check_packet(self.export("Options.Encoding=windows-1252"))


if __name__ == "__main__":
    unittest.main()
