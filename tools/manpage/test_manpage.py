"""What manpage.py makes of a help text: python3 -m unittest test_manpage"""

import unittest

from manpage import render

HELP = """Usage: racer [options] TRACK

Drives around. Quickly.

Options:
  --fast             go fast, then
                     faster
  --laps N           laps to drive
  -q                 quiet

Tuning (for experts):
  --grip G  the tyres' grip \\ friction

.hidden lines start with a dot.
'So do quoted ones.

Environment:
  RACER_HOME         where the garage is
"""


class RenderTest(unittest.TestCase):
    def setUp(self):
        self.page = render(HELP, "racer 1.2\n")
        self.lines = self.page.splitlines()

    def section(self, name):
        """The lines of a section, up to the next one."""
        start = self.lines.index(".SH " + name) + 1
        end = next((i for i in range(start, len(self.lines))
                    if self.lines[i].startswith(".SH ")), len(self.lines))
        return self.lines[start:end]

    def test_header_name_and_synopsis(self):
        self.assertEqual(self.lines[0], '.TH RACER 6 "" "racer 1.2" "Games"')
        self.assertEqual(self.section("NAME"), ["racer \\- drives around"])
        self.assertEqual(self.section("SYNOPSIS"), ["\\fBracer\\fR [options] TRACK"])

    def test_every_free_paragraph_goes_to_the_description_escaped(self):
        self.assertEqual(self.section("DESCRIPTION"), [
            "Drives around. Quickly.",
            ".PP",
            # Control characters at the start of a line are made literal.
            "\\&.hidden lines start with a dot. 'So do quoted ones.",
        ])

    def test_entries_become_tagged_paragraphs_with_their_continuations(self):
        self.assertEqual(self.section("OPTIONS"), [
            ".TP", "\\fB\\-\\-fast\\fR", "go fast, then faster",
            ".TP", "\\fB\\-\\-laps\\fR \\fIN\\fR", "laps to drive",
            ".TP", "\\fB\\-q\\fR", "quiet",
            # Another titled block is a subsection; backslashes are escaped.
            ".SS Tuning (for experts)",
            ".TP", "\\fB\\-\\-grip\\fR \\fIG\\fR", "the tyres' grip \\e friction",
        ])
        self.assertEqual(self.section("ENVIRONMENT"),
                         [".TP", "\\fBRACER_HOME\\fR", "where the garage is"])

    def test_a_text_that_is_no_help_text_is_refused(self):
        for text in ("racer [options]\n", "Usage: racer\n\nOptions:\n  --x  y\n", ""):
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    render(text, "racer 1\n")


if __name__ == "__main__":
    unittest.main()
