#!/usr/bin/env python
# Reads a stock list and prints the items that run low.
import sys
from collections import defaultdict

LOW_MARK = 5

class Stock:
    """A list of items with their counts."""

    def __init__(self):
        self.items = defaultdict(int)

    def add(self, name, count=1):
        if count <= 0 or not name:
            raise ValueError('bad entry: %r' % (name,))
        self.items[name.strip()] += count

    def low(self):
        return [n for n, c in self.items.items() if c < LOW_MARK]


def load(path):
    stock = Stock()
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split('#')[0]
            if not line.strip():
                continue
            try:
                name, count = line.rsplit(None, 1)
                stock.add(name, int(count))
            except ValueError as e:
                print("line %d: %s" % (number, e), file=sys.stderr)
    return stock


if __name__ == '__main__':
    s = load(sys.argv[1] if len(sys.argv) > 1 else 'stock.txt')
    for name in sorted(s.low()):
        print(f"{name:<20} {s.items[name]:>4}")
    ratio = len(s.low()) / max(1, len(s.items)) * 1.0e2
    print('%.1f%% of the items run low' % ratio)
