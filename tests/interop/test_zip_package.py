"""The ZIP container of our workbooks, read back by Python's zipfile: every
part's bytes and CRC, a part whose start was reserved and filled in last,
an empty part, a part that does not compress, and the ZIP64 records, which
the fixture writer uses above a lowered limit so that they are checked
without writing 4 GiB.

zipfile reads the central directory only; a streaming reader reads the
local headers instead. So the local headers are read here too, one after
the other from the start of the file as such a reader does, and each must
agree with its central directory entry field by field."""

import os
import struct
import unittest
import zipfile
import zlib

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


ZIP64_TAG = 0x0001
ALL32 = 0xFFFFFFFF


def zip64_sizes(extra, size, compressed, offset=None):
    """The sizes (and offset) a header's ZIP64 field replaces: only the
    ones whose 32-bit field is all ones, in this order."""
    at = 0
    while at + 4 <= len(extra):
        tag, length = struct.unpack_from("<HH", extra, at)
        body = extra[at + 4:at + 4 + length]
        if tag == ZIP64_TAG:
            values = [struct.unpack_from("<Q", body, i)[0] for i in range(0, len(body), 8)]
            if size == ALL32:
                size = values.pop(0)
            if compressed == ALL32:
                compressed = values.pop(0)
            if offset == ALL32:
                offset = values.pop(0)
            assert not values, "values left over in a ZIP64 field"
        at += 4 + length
    return size, compressed, offset


def central_entries(raw, start):
    """The central directory's entries from `start`, as raw fields."""
    entries, at = [], start
    while raw[at:at + 4] == b"PK\x01\x02":
        (_, _, _, flags, method, time, date, crc, csize, usize, nlen, xlen, clen, _, _, _,
         offset) = struct.unpack_from("<IHHHHHHIIIHHHHHII", raw, at)
        name = raw[at + 46:at + 46 + nlen].decode()
        extra = raw[at + 46 + nlen:at + 46 + nlen + xlen]
        size, compressed, offset = zip64_sizes(extra, usize, csize, offset)
        entries.append(dict(name=name, flags=flags, method=method, time=time, date=date, crc=crc,
                            raw_sizes=(usize, csize), size=size, compressed=compressed, offset=offset))
        at += 46 + nlen + xlen + clen
    return entries


def local_entries(raw):
    """The local headers from the start of the file, each followed by its
    data, as a streaming reader meets them; returns them with the offset
    where the first byte after the last part's data is."""
    entries, at = [], 0
    while raw[at:at + 4] == b"PK\x03\x04":
        _, _, flags, method, time, date, crc, csize, usize, nlen, xlen = struct.unpack_from("<IHHHHHIIIHH", raw, at)
        name = raw[at + 30:at + 30 + nlen].decode()
        extra = raw[at + 30 + nlen:at + 30 + nlen + xlen]
        size, compressed, _ = zip64_sizes(extra, usize, csize)
        data_at = at + 30 + nlen + xlen
        inflater = zlib.decompressobj(-zlib.MAX_WBITS)
        data = inflater.decompress(raw[data_at:data_at + compressed]) + inflater.flush()
        entries.append(dict(name=name, flags=flags, method=method, time=time, date=date, crc=crc,
                            raw_sizes=(usize, csize), size=size, compressed=compressed, offset=at,
                            data=data, complete=inflater.eof))
        at = data_at + compressed
    return entries, at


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

    def check_local_headers(self, path):
        with open(path, "rb") as f:
            raw = f.read()
        with zipfile.ZipFile(path) as z:
            start = z.start_dir
        central = central_entries(raw, start)
        local, end = local_entries(raw)
        self.assertEqual(end, start, "the central directory follows the last part's data")
        self.assertEqual([e["name"] for e in local], [e["name"] for e in central])
        for loc, cen in zip(local, central):
            name = loc["name"]
            self.assertTrue(loc["complete"], name + ": the deflate stream ends where the local sizes say")
            self.assertEqual(loc.pop("data"), EXPECTED[name], name)
            del loc["complete"]
            # A local ZIP64 field holds both sizes; the central one only
            # those that do not fit. Either both headers need ZIP64 or neither.
            self.assertEqual(ALL32 in loc.pop("raw_sizes"), ALL32 in cen.pop("raw_sizes"), name)
            self.assertEqual(loc, cen, name)

    def test_parts_read_back_without_zip64(self):
        path = self.write(0xFFFFFFFE)
        self.check_parts(path)
        self.check_local_headers(path)
        with open(path, "rb") as f:
            raw = f.read()
        self.assertNotIn(struct.pack("<I", 0x06064B50), raw, "no ZIP64 end record for a small package")

    def test_zip64_records_when_sizes_and_offsets_pass_the_limit(self):
        path = self.write(1000)
        self.check_parts(path)
        self.check_local_headers(path)
        with open(path, "rb") as f:
            raw = f.read()
        self.assertIn(struct.pack("<I", 0x06064B50), raw, "the ZIP64 end record")
        self.assertIn(struct.pack("<I", 0x07064B50), raw, "the ZIP64 end locator")
        with zipfile.ZipFile(path) as z:
            big = z.getinfo("lines.txt")
            # The central directory keeps the true sizes in the ZIP64 field.
            self.assertGreater(big.file_size, 1000)
            self.assertEqual(big.file_size, len(EXPECTED["lines.txt"]))

    def test_a_size_equal_to_the_limit_still_fits_32_bits(self):
        # The limit is a part's larger size, exactly and one less: at the
        # limit the 32-bit fields hold it, one below it needs ZIP64. Text
        # is larger than its compressed form, random bytes smaller.
        with zipfile.ZipFile(self.write(0xFFFFFFFE)) as z:
            lines, noise = z.getinfo("lines.txt"), z.getinfo("random.bin")
        self.assertGreater(noise.compress_size, noise.file_size)
        for name, larger in [("lines.txt", lines.file_size), ("random.bin", noise.compress_size)]:
            for limit, zip64 in [(larger, False), (larger - 1, True)]:
                with self.subTest(part=name, limit=limit):
                    path = self.write(limit)
                    self.check_parts(path)
                    self.check_local_headers(path)
                    with open(path, "rb") as f:
                        local, _ = local_entries(f.read())
                    entry = next(e for e in local if e["name"] == name)
                    self.assertEqual(ALL32 in entry["raw_sizes"], zip64)


if __name__ == "__main__":
    unittest.main()
