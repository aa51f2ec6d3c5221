"""Every test of the build has a timeout of its own, so that a fault which
makes a window or a server wait for an answer fails that test quickly
instead of holding the whole run for ctest's default of 25 minutes."""

import json
import os
import subprocess
import unittest

# A timeout longer than this is no longer a guard against a hang.
LONGEST = 900


class EveryTestHasATimeout(unittest.TestCase):
    def test_each_test_states_its_timeout(self):
        listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=os.environ["LUMAR_BUILD"],
                                 capture_output=True, text=True, check=True, timeout=120)
        tests = json.loads(listing.stdout)["tests"]
        self.assertTrue(tests, "ctest lists the tests")
        for test in tests:
            properties = {p["name"]: p["value"] for p in test.get("properties", [])}
            with self.subTest(test=test["name"]):
                self.assertIn("TIMEOUT", properties)
                self.assertGreater(float(properties["TIMEOUT"]), 0)
                self.assertLessEqual(float(properties["TIMEOUT"]), LONGEST)


if __name__ == "__main__":
    unittest.main()
