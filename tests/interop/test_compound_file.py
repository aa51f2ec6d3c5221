"""Containers written by the compound-file writer, read back by olefile and
checked sector by sector against the rules of MS-CFB version 3."""

import os
import struct
import tempfile
import unittest

import olefile

from fixture_tool import run_fixture

SECTOR = 512
DIFSECT, FATSECT, ENDOFCHAIN, FREESECT = 0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF


def size_filling_fat(fat_sectors):
    """Stream size whose file needs exactly `fat_sectors` full FAT sectors:
    data + directory + FAT + DIFAT sectors = 128 * fat_sectors."""
    difat = -(-(fat_sectors - 109) // 127) if fat_sectors > 109 else 0
    return (128 * fat_sectors - 1 - fat_sectors - difat) * SECTOR


# Sizes at which the FAT and DIFAT fill up exactly, and one byte more:
# (FAT sectors, DIFAT sectors) each must produce.
BOUNDARIES = {
    size_filling_fat(109): (109, 0), size_filling_fat(109) + 1: (110, 1),   # the header's 109 FAT numbers
    size_filling_fat(236): (236, 1), size_filling_fat(236) + 1: (237, 2),   # one full DIFAT sector
}
SIZES = [
    0, 1, 100, 4095,            # in the mini stream
    4096, 1 << 20,              # in regular sectors
    12 << 20,                   # more FAT sectors than the header lists: DIFAT
    *BOUNDARIES,
]


def check_structure(test, data):
    """Walks header, DIFAT, FAT and directory as a strict reader would."""
    (major, order, shift, mini_shift, n_dir, n_fat, first_dir, _txn, cutoff, first_minifat, n_minifat,
     first_difat, n_difat) = struct.unpack_from("<HHHH6xIIIIIIIII", data, 26)
    test.assertEqual(data[:8], bytes.fromhex("D0CF11E0A1B11AE1"))
    test.assertEqual(data[8:24], bytes(16))
    test.assertEqual((major, order, shift, mini_shift, n_dir, cutoff), (3, 0xFFFE, 9, 6, 0, 4096))
    test.assertEqual(len(data) % SECTOR, 0)
    n_sectors = len(data) // SECTOR - 1

    def sector(i):
        test.assertLess(i, n_sectors, "sector number beyond the end of the file")
        return data[(i + 1) * SECTOR:(i + 2) * SECTOR]

    # FAT sector numbers: 109 in the header, the rest in the DIFAT chain.
    difat = list(struct.unpack_from("<109I", data, 76))
    difat_sectors, s = [], first_difat
    while s != ENDOFCHAIN:
        difat_sectors.append(s)
        entries = struct.unpack("<128I", sector(s))
        difat += entries[:127]
        s = entries[127]
    test.assertEqual(len(difat_sectors), n_difat)
    if n_difat == 0:
        test.assertEqual(first_difat, ENDOFCHAIN)
    fat_sectors = difat[:n_fat]
    test.assertTrue(all(x == FREESECT for x in difat[n_fat:]), "unused DIFAT entries must be free")

    fat = []
    for s in fat_sectors:
        fat += struct.unpack("<128I", sector(s))
    test.assertGreaterEqual(len(fat), n_sectors, "the FAT must cover every sector")
    for s in fat_sectors:
        test.assertEqual(fat[s], FATSECT)
    for s in difat_sectors:
        test.assertEqual(fat[s], DIFSECT)
    test.assertTrue(all(x == FREESECT for x in fat[n_sectors:]), "FAT entries past the file must be free")

    owner = {}

    def chain(start, name):
        out, s = [], start
        while s != ENDOFCHAIN:
            test.assertNotIn(s, owner, f"sector {s} of {name} already belongs to {owner.get(s)}")
            owner[s] = name
            out.append(s)
            s = fat[s]
        return out

    dir_chain = chain(first_dir, "directory")
    minifat_chain = chain(first_minifat, "mini FAT") if n_minifat else []
    test.assertEqual(len(minifat_chain), n_minifat)
    directory = b"".join(sector(s) for s in dir_chain)
    entries = [directory[i:i + 128] for i in range(0, len(directory), 128)]

    root, stream = entries[0], entries[1]
    for e, name, kind in ((root, "Root Entry", 5), (stream, "Workbook", 2)):
        name_len = struct.unpack_from("<H", e, 64)[0]
        test.assertEqual(e[:name_len].decode("utf-16-le"), name + "\0")
        test.assertEqual(e[66], kind)
        test.assertEqual(e[67], 1, "a lone node of the red-black tree is black")
        test.assertEqual(e[80:116], bytes(36), "class id, state bits and timestamps stay zero")
    test.assertEqual(struct.unpack_from("<III", root, 68), (FREESECT, FREESECT, 1))
    test.assertEqual(struct.unpack_from("<III", stream, 68), (FREESECT, FREESECT, FREESECT))
    for e in entries[2:]:
        test.assertEqual(e, bytes(68) + b"\xff" * 12 + bytes(48), "unused entries are zero but for their links")

    root_start, root_size = struct.unpack_from("<IQ", root, 116)
    start, size = struct.unpack_from("<IQ", stream, 116)
    if size >= 4096:
        test.assertEqual(len(chain(start, "stream")), -(-size // SECTOR))
    else:
        test.assertEqual(root_size, -(-size // 64) * 64)
        test.assertEqual(len(chain(root_start, "mini stream")) if root_size else 0, -(-root_size // SECTOR))
    for s in range(n_sectors):
        test.assertTrue(s in owner or fat[s] in (FATSECT, DIFSECT), f"sector {s} is used by nothing")
    return n_fat, n_difat


class CompoundFileTest(unittest.TestCase):
    def test_streams_read_back_exactly(self):
        with tempfile.TemporaryDirectory() as tmp:
            for size in SIZES:
                with self.subTest(size=size):
                    container, raw = os.path.join(tmp, f"{size}.xls"), os.path.join(tmp, f"{size}.bin")
                    run_fixture("cfb", size, container, raw)
                    with open(raw, "rb") as f:
                        expected = f.read()
                    self.assertEqual(len(expected), size)

                    ole = olefile.OleFileIO(container, raise_defects=olefile.DEFECT_UNSURE)
                    try:
                        self.assertEqual(ole.listdir(streams=True, storages=True), [["Workbook"]])
                        self.assertEqual(ole.get_size("Workbook"), size)
                        self.assertEqual(ole.openstream("Workbook").read(), expected)
                    finally:
                        ole.close()

                    with open(container, "rb") as f:
                        n_fat, n_difat = check_structure(self, f.read())
                    if size >= 12 << 20:
                        self.assertGreater(n_difat, 0)
                    if size in BOUNDARIES:
                        self.assertEqual((n_fat, n_difat), BOUNDARIES[size], "the case must hit its boundary")
                    os.remove(container)
                    os.remove(raw)


if __name__ == "__main__":
    unittest.main()
