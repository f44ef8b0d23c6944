#!/usr/bin/env python3
"""Writes python_envelope.json: a save-bucket entry made without our code, with Python's json,
gzip and base64 modules. The gzip member carries a file name and a time stamp in its header
(flags our own writer never sets) and the payload is split over two gzip members, both of
which RFC 1952 allows. Run from this folder; the output is committed."""

import base64
import gzip
import io
import json

payload = {
    "simple_bank_money": "1250",
    "simple_bank_moneygems": "-9223372036854775808",
    "upgrade_manager_upgradeSpeed": 3,
    "upgrade_decaySpeed": 0.25,
    "upgrade_purchasedSpeed": 1,
    "while_away_time_stamp": 1700000000,
    "current_cosmeticINV": "h\u00e9lm\u00ebt \U0001F600",
    "unlocked_itemsINV": json.dumps({"savedList": ["a", "b\u00e9", "c/d"]}),
}
# Python's default separators are ", " and ": ", and ensure_ascii escapes non-ASCII as \uXXXX.
text = json.dumps(payload).encode("utf-8")
half = len(text) // 2

stream = io.BytesIO()
for part, name in ((text[:half], "payload-1.json"), (text[half:], "payload-2.json")):
    with gzip.GzipFile(filename=name, mode="wb", fileobj=stream, mtime=1700000000) as member:
        member.write(part)

envelope = {
    "version": "0.0.1.0",
    "compressed": True,
    "data": base64.b64encode(stream.getvalue()).decode("ascii"),
}
with open("python_envelope.json", "w", encoding="ascii") as out:
    json.dump(envelope, out, indent=2)
    out.write("\n")
