#!/usr/bin/env python3
"""Summarises a scripted player's run: academy --autoplay --pacing CSV [--autoplay-log LOG].

Prints the rooms timeline, the mean gold earned per minute in each 6-hour window (and whether it rises), the longest
gap between purchases, when each tutorial step ran, the honor held and the ratio of gold earned to the full-seat
income (what bounds the offline rate: offline pays rate% of the full-seat income a minute).

usage: scripts/pacing.py PACING.csv [AUTOPLAY.log] [--window HOURS] [--gap-until HOURS]
"""
import argparse
import csv
import re
import sys


def hours(seconds):
    return f"{seconds / 3600:6.2f} h"


def amount(v):
    for div, suffix in ((1e12, "T"), (1e9, "B"), (1e6, "M"), (1e3, "K")):
        if abs(v) >= div:
            return f"{v / div:.3g}{suffix}"
    return f"{v:.3g}"


def read_pacing(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k in ("time", "gold", "gems", "honor", "earned", "income"):
            r[k] = float(r[k])
        for k in ("soldiers", "rooms", "levels"):
            r[k] = int(r[k])
    return rows


def read_log(path):
    actions = []
    line_form = re.compile(r"t=([0-9.]+) what=(\S+) where=(\S+) cost=(\S+)")
    with open(path) as f:
        for line in f:
            m = line_form.match(line)
            if m:
                actions.append((float(m.group(1)), m.group(2), m.group(3), float(m.group(4))))
    return actions


# Purchases paid in soldier souls or other non-gold currencies, by where the button sits.
NOT_GOLD = ("WarriorGalleryInfoWindow/", "viewTeacher/btUpgrade", "OfficeWindow/Panel/Content/OfficeItem")


def is_gold(what, where):
    if what.startswith("build-"):
        return True
    return not any(p in where for p in NOT_GOLD) or where.endswith("/Lock/UnLockBtn")


def gaps_report(title, buys, end, w, window_hours):
    print(f"\n{title}: {len(buys)} up to {hours(end)}")
    if not buys:
        return
    points = [0.0] + buys + [end]
    gaps = sorted(((b - x, x) for x, b in zip(points, points[1:])), reverse=True)[:5]
    print("  longest gaps: " + ", ".join(f"{g / 60:.1f} min at {hours(x).strip()}" for g, x in gaps))
    by_window = {}
    for x, b in zip(points, points[1:]):
        k = int(x // w)
        by_window[k] = max(by_window.get(k, 0), b - x)
    print("  longest gap per window: " +
          ", ".join(f"{k * window_hours:g} h: {g / 60:.1f} min" for k, g in sorted(by_window.items())))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("pacing")
    p.add_argument("log", nargs="?")
    p.add_argument("--window", type=float, default=6, help="window length in hours (default 6)")
    p.add_argument("--gap-until", type=float, default=48, help="purchase gaps counted up to this hour (default 48)")
    a = p.parse_args()

    rows = read_pacing(a.pacing)
    if not rows:
        sys.exit("no rows")
    end = rows[-1]["time"]
    print(f"run: {hours(end)}, {len(rows)} rows")

    # Rooms timeline from the pacing rows (the minute a room count first shows).
    print("\nrooms built:")
    last = rows[0]["rooms"]
    print(f"  {hours(rows[0]['time'])}  {last} rooms")
    for r in rows[1:]:
        if r["rooms"] != last:
            last = r["rooms"]
            print(f"  {hours(r['time'])}  {last} rooms  (gold {amount(r['gold'])}, honor {r['honor']:.0f})")

    # Tutorial steps: first and last minute each step shows.
    print("\nguide steps:")
    steps = {}
    for r in rows:
        g = r["guide"]
        if g != "none":
            steps.setdefault(g, [r["time"], r["time"]])[1] = r["time"]
    for g, (t0, t1) in steps.items():
        print(f"  {g:20s} {hours(t0)} .. {hours(t1)}")
    guide1 = next((r["time"] for r in rows if r["guide"] != "Guide1"), None)
    print(f"  Guide1 ended by {guide1 / 60:.0f} min" if guide1 is not None else "  Guide1 never ended")

    # Earned per minute by window.
    w = a.window * 3600
    print(f"\nmean earned per minute, {a.window:g} h windows:")
    means = []
    k = 0
    while k * w < end:
        sel = [r for r in rows if k * w < r["time"] <= (k + 1) * w]
        if sel:
            means.append(sum(r["earned"] for r in sel) / len(sel))
            inc = sum(r["income"] for r in sel) / len(sel)
            ratio = means[-1] / inc if inc else 0
            print(f"  {k * a.window:5g}-{(k + 1) * a.window:g} h  {amount(means[-1]):>8s}  "
                  f"(full-seat income {amount(inc)}, earned/income {ratio:.3f}, rooms {sel[-1]['rooms']}, "
                  f"levels {sel[-1]['levels']}, honor {sel[-1]['honor']:.0f})")
        k += 1
    rising = all(b > x for x, b in zip(means, means[1:]))
    print(f"  rises every window: {'yes' if rising else 'NO'}")

    # Lowest ratio of earned to full-seat income over 30-minute stretches after the first hour: the offline rate
    # (percent of the full-seat income) must stay below it for offline to pay no more than playing.
    ratios = []
    for i in range(60, len(rows) - 30, 30):
        sel = rows[i:i + 30]
        inc = sum(r["income"] for r in sel)
        if inc > 0:
            ratios.append((sum(r["earned"] for r in sel) / inc, sel[0]["time"]))
    if ratios:
        low = min(ratios)
        print(f"\nlowest earned/full-seat income over 30 min after 1 h: {low[0]:.3f} at {hours(low[1])}"
              f" (offline rate must stay below {100 * low[0]:.1f} %)")
    print(f"honor at end: {rows[-1]['honor']:.0f}; gold at end {amount(rows[-1]['gold'])}")
    honor_rate = [(r["time"], r["honor"]) for r in rows]
    if len(honor_rate) > 120:
        (t0, h0), (t1, h1) = honor_rate[len(honor_rate) // 2], honor_rate[-1]
        if t1 > t0:
            print(f"honor per hour over the second half: {(h1 - h0) / (t1 - t0) * 3600:.2f}")

    if a.log:
        actions = read_log(a.log)
        limit = min(a.gap_until * 3600, end)
        bought = [(t, what, where) for t, what, where, cost in actions
                  if cost > 0 and (what == "buy" or what.startswith("build-")) and t <= limit]
        gaps_report("purchases", [t for t, _, _ in bought], limit, w, a.window)
        gaps_report("gold purchases", [t for t, what, where in bought if is_gold(what, where)], limit, w, a.window)
        builds = [(t, what[6:], cost) for t, what, _, cost in actions if what.startswith("build-")]
        print("builds tapped (time, building, cost):")
        for t, b, cost in builds:
            print(f"  {hours(t)}  {b:>3s}  {amount(cost)}")


if __name__ == "__main__":
    main()
