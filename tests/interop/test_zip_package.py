"""The ZIP container of our workbooks, read back by Python's zipfile: every
part's bytes and CRC, a part whose start was reserved and filled in last,
an empty part, a part that does not compress, and the ZIP64 records, which
the fixture writer uses above a lowered limit so that they are checked
without writing 4 GiB."""

import os
import struct
import unittest
import zipfile

from fixture_tool import run_fixture
from lumar_interop import temp_dir


def pseudo_random(size):
    """The fixture writer's PseudoRandomBytes."""
    out = bytearray(size)
    x = 0x9E3779B97F4A7C15
    mask = (1 << 64) - 1
    for i in range(size):
        x ^= (x << 13) & mask
        x ^= x >> 7
        x ^= (x << 17) & mask
        out[i] = (x >> 24) & 0xFF
    return bytes(out)


EXPECTED = {
    "small.txt": b"hello",
    "lines.txt": b"HEAD".ljust(64, b" ") + b"".join(b"line %d\n" % i for i in range(20000)),
    "random.bin": pseudo_random(200000),
    "empty.txt": b"",
}


class ZipPackage(unittest.TestCase):
    def write(self, limit):
        tmp = temp_dir()
        self.addCleanup(tmp.cleanup)
        path = os.path.join(tmp.name, "package.zip")
        run_fixture("zip", limit, path)
        return path

    def check_parts(self, path):
        with zipfile.ZipFile(path) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual(z.namelist(), list(EXPECTED))
            for name, data in EXPECTED.items():
                self.assertEqual(z.read(name), data, name)
                info = z.getinfo(name)
                self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)
                self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0))

    def test_parts_read_back_without_zip64(self):
        path = self.write(0xFFFFFFFE)
        self.check_parts(path)
        with open(path, "rb") as f:
            raw = f.read()
        self.assertNotIn(struct.pack("<I", 0x06064B50), raw, "no ZIP64 end record for a small package")

    def test_zip64_records_when_sizes_and_offsets_pass_the_limit(self):
        path = self.write(1000)
        self.check_parts(path)
        with open(path, "rb") as f:
            raw = f.read()
        self.assertIn(struct.pack("<I", 0x06064B50), raw, "the ZIP64 end record")
        self.assertIn(struct.pack("<I", 0x07064B50), raw, "the ZIP64 end locator")
        with zipfile.ZipFile(path) as z:
            big = z.getinfo("lines.txt")
            # The central directory keeps the true sizes in the ZIP64 field.
            self.assertGreater(big.file_size, 1000)
            self.assertEqual(big.file_size, len(EXPECTED["lines.txt"]))


if __name__ == "__main__":
    unittest.main()
