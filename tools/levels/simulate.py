#!/usr/bin/python3
"""Plays random boards with simple strategies to judge the level targets.

Rules as the game plays them: a board of W x H candies in C colours; a tap on
an edge-joined group of n >= 2 candies of one colour clears it for 5n(n+3)/2
points; candies fall, empty columns close to the left; when no group is left
each remaining candy adds 5 points. Tools are not used.

Usage: tools/levels/simulate.py [--boards N] [--seed S] [--levels FILE]
With --levels, each row of the level table (column 2) is compared with the
distributions: the share of boards on which each strategy reaches it.
"""
import argparse
import csv
import random


def groups(board, w, h):
    """All groups (lists of cells) of size >= 2."""
    seen = [[False] * h for _ in range(w)]
    out = []
    for x in range(w):
        for y in range(h):
            c = board[x][y]
            if c == 0 or seen[x][y]:
                continue
            stack = [(x, y)]
            seen[x][y] = True
            cells = []
            while stack:
                cx, cy = stack.pop()
                cells.append((cx, cy))
                for nx, ny in ((cx - 1, cy), (cx + 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if 0 <= nx < w and 0 <= ny < h and not seen[nx][ny] and board[nx][ny] == c:
                        seen[nx][ny] = True
                        stack.append((nx, ny))
            if len(cells) >= 2:
                out.append((c, cells))
    return out


def apply(board, cells, w, h):
    """Clear cells; candies fall (y = 0 is the bottom), empty columns close left."""
    for x, y in cells:
        board[x][y] = 0
    cols = []
    for x in range(w):
        col = [c for c in board[x] if c]
        if col:
            cols.append(col + [0] * (h - len(col)))
    while len(cols) < w:
        cols.append([0] * h)
    return cols


def score(n):
    return 5 * n * (n + 3) // 2


def play(board, w, h, pick, rng):
    total = 0
    while True:
        gs = groups(board, w, h)
        if not gs:
            break
        c, cells = pick(board, gs, rng)
        total += score(len(cells))
        board = apply(board, cells, w, h)
    left = sum(1 for col in board for c in col if c)
    return total + 5 * left, left


def pick_random(board, gs, rng):
    return rng.choice(gs)


def pick_largest(board, gs, rng):
    return max(gs, key=lambda g: len(g[1]))


def pick_tabu(board, gs, rng):
    """Keep the most common colour for last so it grows into one big group."""
    counts = {}
    for col in board:
        for c in col:
            if c:
                counts[c] = counts.get(c, 0) + 1
    tabu = max(counts, key=counts.get)
    others = [g for g in gs if g[0] != tabu]
    if others:
        # clear small groups of other colours first: they join up the tabu colour
        return min(others, key=lambda g: len(g[1]))
    return max(gs, key=lambda g: len(g[1]))


STRATEGIES = [("random taps", pick_random), ("largest group first", pick_largest),
              ("save the commonest colour", pick_tabu)]


def percentile(sorted_vals, p):
    i = min(len(sorted_vals) - 1, max(0, int(round(p / 100 * (len(sorted_vals) - 1)))))
    return sorted_vals[i]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--boards", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--size", type=int, default=10)
    ap.add_argument("--colours", type=int, default=5)
    ap.add_argument("--levels", help="MapLevel.csv to check against the results")
    args = ap.parse_args()
    w = h = args.size
    rng = random.Random(args.seed)
    boards = [[[rng.randint(1, args.colours) for _ in range(h)] for _ in range(w)] for _ in range(args.boards)]
    results = {}
    print(f"{args.boards} random boards of {w}x{h}, {args.colours} colours")
    print(f"{'strategy':28} {'mean':>6} {'p10':>6} {'p25':>6} {'p50':>6} {'p75':>6} {'p90':>6} {'left':>5}")
    for name, fn in STRATEGIES:
        prng = random.Random(args.seed + 1)
        pts, lefts = [], []
        for b in boards:
            p, left = play([col[:] for col in b], w, h, fn, prng)
            pts.append(p)
            lefts.append(left)
        s = sorted(pts)
        results[name] = s
        print(f"{name:28} {sum(s) / len(s):6.0f} {percentile(s, 10):6d} {percentile(s, 25):6d} "
              f"{percentile(s, 50):6d} {percentile(s, 75):6d} {percentile(s, 90):6d} {sum(lefts) / len(lefts):5.1f}")
    if args.levels:
        with open(args.levels, encoding="utf-8") as f:
            rows = list(csv.reader(f))[1:]
        print("\nshare of boards that reach each level's points")
        print(f"{'level':>5} {'points':>7} " + " ".join(f"{n[:14]:>14}" for n, _ in STRATEGIES))
        for row in rows:
            if len(row) < 3 or not row[2].strip():
                continue
            need = int(row[2])
            shares = []
            for name, _ in STRATEGIES:
                s = results[name]
                shares.append(sum(1 for v in s if v >= need) / len(s))
            print(f"{row[0]:>5} {need:7d} " + " ".join(f"{x * 100:13.0f}%" for x in shares))


if __name__ == "__main__":
    main()
