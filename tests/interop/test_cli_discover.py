"""Finding one's way around lumar-export: --version, --list-properties
with types, accepted values and defaults, the manual page made from
--help, and bash completion of options, formats and property names."""

import os
import subprocess
import unittest

from lumar_interop import BUILD, EXPORT, SOURCE, run

COMPLETION = os.path.join(SOURCE, "cli", "share", "lumar-export.bash")
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"


def complete(*words):
    """What bash completion offers for the last word of `words`."""
    line = " ".join([EXPORT, *words])
    script = f"""
source {BASH_COMPLETION}
source {COMPLETION}
COMP_LINE='{line}'
COMP_POINT=${{#COMP_LINE}}
COMP_WORDS=({EXPORT} {' '.join(repr(w) if w else "''" for w in words)})
COMP_CWORD={len(words)}
_lumar_export {EXPORT} '{words[-1]}' '{words[-2] if len(words) > 1 else EXPORT}'
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    p = subprocess.run(["bash", "-c", script], capture_output=True, check=True)
    return p.stdout.decode().split()


class Discover(unittest.TestCase):
    def test_version(self):
        self.assertRegex(run(["--version"]).stdout.decode(), r"^lumar-export \d+\.\d+\.\d+\n$")

    def test_properties_show_type_accepted_values_and_default(self):
        listing = run(["--format", "xls", "--list-properties"]).stdout.decode()
        lines = {l.split(" =")[0]: l for l in listing.splitlines() if " =" in l}
        self.assertIn("# Boolean: true or false; default True", lines["AllowCaptions"])
        self.assertIn("# Integer: an integer; default 0", lines["ExportRecCount"])
        colour = lines["Options.DataFormat.Font.Color"]
        self.assertIn("# TxlsColor: one of clrBlack", colour)
        self.assertEqual(colour.split("one of ")[1].split(";")[0].count(","), 39, "the 40 workbook colours")
        self.assertIn("one of etTXT, etCSV, etDIF, etSYLK; default", run(["--list-properties", "--format", "csv"])
                      .stdout.decode())

    def test_the_manual_page_is_made_from_the_help(self):
        page = os.path.join(BUILD, "cli", "lumar-export.1")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(".TH LUMAR-EXPORT", text)
        self.assertIn("list\\-properties", text)
        p = subprocess.run(["man", "-l", page], capture_output=True, env=dict(os.environ, MANWIDTH="80"))
        if p.returncode == 0:
            self.assertIn(b"--plain", p.stdout.replace(b"\xe2\x80\x90", b"-"))

    def test_bash_completes_options_formats_and_properties(self):
        self.assertIn("--list-properties", complete("--list-p"))
        self.assertEqual(sorted(complete("--format", "x")), ["xls", "xlsx", "xml"])
        self.assertIn("Formats.DateFormat=", complete("--format", "csv", "--set", "Formats.D"))
        self.assertIn("Options.SheetTitle=", complete("--format", "xls", "--set", "Options.Sh"))


if __name__ == "__main__":
    unittest.main()
