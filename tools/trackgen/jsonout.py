"""Compact, stable JSON: numbers rounded to centimetres, one marker per line."""


def number(value, decimals=2):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    text = "%.*f" % (decimals, value)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text


def _string(value):
    out = ['"']
    for ch in value:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ord(ch) < 0x20:
            out.append("\\u%04x" % ord(ch))
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def inline(value):
    if isinstance(value, str):
        return _string(value)
    if isinstance(value, (int, float)):
        return number(value)
    if value is None:
        return "null"
    if isinstance(value, dict):
        return "{" + ",".join(_string(k) + ":" + inline(v) for k, v in value.items()) + "}"
    return "[" + ",".join(inline(v) for v in value) + "]"


def _is_flat(value):
    return not isinstance(value, (dict, list)) or all(
        not isinstance(v, (dict, list)) for v in (value.values() if isinstance(value, dict)
                                                  else value))


def dumps(value, indent=0):
    """Objects and lists of objects or lists open one level per line; flat lists stay on one
    line, so each marker is one line."""
    pad = "  " * (indent + 1)
    end = "  " * indent
    if isinstance(value, dict) and not _is_flat(value):
        items = [pad + _string(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + end + "}"
    if isinstance(value, list) and value and not _is_flat(value):
        items = [pad + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + end + "]"
    return inline(value)
