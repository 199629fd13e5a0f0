"""Reference for the number tests: the script's number texts and the
whole-text parses, modelled independently of the C library.

Input lines: "fmt <hex of the double's 64 bits>" or "parse <hex of the text>".
Output, one line each: the text of "%.14g" ("NaN" for NaN), or for a parse
"<int ok> <int value> <double ok> <double bits in hex>".
"""
import math
import re
import struct
import sys

WS = r'[ \t\n\v\f\r]*'
INT = re.compile(WS + r'[+-]?[0-9]+')
DEC = re.compile(WS + r'[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?')
HEX = re.compile(WS + r'[+-]?0[xX]([0-9a-fA-F]+\.?[0-9a-fA-F]*|\.[0-9a-fA-F]+)([pP][+-]?[0-9]+)?')
INF = re.compile(WS + r'[+-]?(inf|infinity)', re.IGNORECASE)
NAN = re.compile(WS + r'[+-]?nan(\([0-9A-Za-z_]*\))?', re.IGNORECASE)


def parse_int(text):
    if not INT.fullmatch(text):
        return 0, None
    v = int(text.strip(' \t\n\v\f\r'))
    return 1, max(-2**31, min(2**31 - 1, v))


def parse_double(text):
    body = text.lstrip(' \t\n\v\f\r')
    if DEC.fullmatch(text):
        return 1, float(body)
    if HEX.fullmatch(text):
        return 1, float.fromhex(body)
    if INF.fullmatch(text):
        return 1, -math.inf if body.startswith('-') else math.inf
    if NAN.fullmatch(text):
        return 1, math.nan
    return 0, None


def bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


out = []
for line in sys.stdin.read().splitlines():
    kind, arg = line.split(' ')
    if kind == 'fmt':
        x = struct.unpack('<d', struct.pack('<Q', int(arg, 16)))[0]
        out.append('NaN' if math.isnan(x) else '%.14g' % x)
    else:
        text = bytes.fromhex(arg).decode('latin-1')
        iok, iv = parse_int(text)
        dok, dv = parse_double(text)
        # A NaN's sign and payload are not compared: print one form.
        db = 'nan' if dok and math.isnan(dv) else ('%016x' % bits(dv) if dok else '-')
        out.append('%d %s %d %s' % (iok, iv if iok else '-', dok, db))
sys.stdout.write('\n'.join(out) + '\n')
