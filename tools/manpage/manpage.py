#!/usr/bin/env python3
"""Writes the game's manual page (section 6) from its --help and --version output.

    manpage.py --exe build/release/src/app/circuit-seasons --out circuit-seasons.6

The build runs it on the executable it has just linked, so the page always says what the
program says. Python 3 standard library only.

What the help text looks like, and what becomes of it:
  "Usage: NAME ARGS"                  NAME and SYNOPSIS
  a block of plain lines              a paragraph of DESCRIPTION (all such blocks, in order;
                                      the first sentence of the first also names the page)
  "Options:" and entry lines          OPTIONS, one tagged paragraph per entry
  "Environment:" and entry lines      ENVIRONMENT
  any other "Title:" and entry lines  a subsection of the section before it
An entry line starts with two spaces and its term, then two or more spaces and the text; lines
indented further continue the text. Blocks are separated by empty lines.
"""

import argparse
import re
import subprocess
import sys

SECTIONS = {"Options": "OPTIONS", "Environment": "ENVIRONMENT"}


def escape(text):
    """Text safe in a roff line: backslashes and hyphens escaped, no leading control dot."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def term(text):
    """An entry's term: options and variable names bold, their arguments italic."""
    words = []
    for word in text.split():
        style = "B" if word.startswith("-") or word.isupper() and len(word) > 3 else "I"
        words.append(f"\\f{style}{escape(word)}\\fR")
    return " ".join(words)


def blocks(lines):
    block = []
    for line in lines:
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def parse_entries(lines):
    """[(term, text)] from entry lines; None if the lines are not entries."""
    entries = []
    for line in lines:
        match = re.match(r"^  (\S(?:.*?\S)?)(?: {2,}(.*))?$", line)
        if match and not line.startswith("   "):
            entries.append([match.group(1), match.group(2) or ""])
        elif line.startswith("   ") and entries:
            entries[-1][1] = (entries[-1][1] + " " + line.strip()).strip()
        else:
            return None
    return entries


def render(help_text, version_text):
    lines = help_text.splitlines()
    if not lines or not lines[0].startswith("Usage: "):
        raise ValueError("the help text does not start with 'Usage: '")
    usage = lines[0][len("Usage: "):].split(None, 1)
    name = usage[0]
    arguments = usage[1] if len(usage) > 1 else ""
    version = version_text.strip()

    description = []
    sections = []  # [(SECTION, [(subtitle or None, entries)])]
    for block in blocks(lines[1:]):
        title = block[0][:-1] if block[0].endswith(":") and not block[0].startswith(" ") else None
        entries = parse_entries(block[1:]) if title else None
        if entries is None:
            description.append(" ".join(line.strip() for line in block))
        elif title in SECTIONS or not sections:
            sections.append((SECTIONS.get(title, "OPTIONS"), [(None, entries)]))
        else:
            sections[-1][1].append((title, entries))
    if not description:
        raise ValueError("the help text has no description")

    first_sentence = description[0].split(". ")[0].rstrip(".")
    summary = first_sentence[:1].lower() + first_sentence[1:]
    out = [
        f'.TH {escape(name.upper())} 6 "" "{escape(version)}" "Games"',
        ".SH NAME",
        f"{escape(name)} \\- {escape(summary)}",
        ".SH SYNOPSIS",
        f"\\fB{escape(name)}\\fR {escape(arguments)}".rstrip(),
        ".SH DESCRIPTION",
    ]
    for i, paragraph in enumerate(description):
        if i > 0:
            out.append(".PP")
        out.append(escape(paragraph))
    for section, groups in sections:
        out.append(f".SH {section}")
        for subtitle, entries in groups:
            if subtitle:
                out.append(f".SS {escape(subtitle)}")
            for entry_term, text in entries:
                out += [".TP", term(entry_term), escape(text)]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, help="the game's executable")
    parser.add_argument("--out", required=True, help="the page to write")
    args = parser.parse_args()

    def run(flag):
        return subprocess.run([args.exe, flag], check=True, capture_output=True,
                              text=True).stdout

    page = render(run("--help"), run("--version"))
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
