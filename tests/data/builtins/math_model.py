"""Reference for the Math test: Python's math over the inputs.

Input lines: "<function> <hex bits of x> [<hex bits of y>]". Output per line:
the result's 64 bits in hex, "nan" for any NaN, or "skip" where Python
raises instead of giving the C library's special value. ceil and floor give
Python integers, so a zero result takes the argument's sign as C's does.
"""
import math
import struct
import sys


def d(h):
    return struct.unpack('<d', struct.pack('<Q', int(h, 16)))[0]


def whole(f, x):
    if math.isnan(x) or math.isinf(x):
        return x
    r = float(f(x))
    return math.copysign(r, x) if r == 0 else r


FUNCS = {
    'abs': math.fabs, 'acos': math.acos, 'asin': math.asin, 'atan': math.atan, 'cos': math.cos,
    'exp': math.exp, 'log': math.log, 'sin': math.sin, 'sqrt': math.sqrt, 'tan': math.tan,
    'ceil': lambda x: whole(math.ceil, x), 'floor': lambda x: whole(math.floor, x),
    'atan2': math.atan2, 'pow': math.pow,
}

out = []
for line in sys.stdin.read().splitlines():
    parts = line.split(' ')
    args = [d(h) for h in parts[1:]]
    try:
        r = FUNCS[parts[0]](*args)
        out.append('nan' if math.isnan(r) else '%016x' % struct.unpack('<Q', struct.pack('<d', r))[0])
    except (ValueError, OverflowError):
        out.append('skip')
sys.stdout.write('\n'.join(out) + '\n')
