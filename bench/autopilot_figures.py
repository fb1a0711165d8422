#!/usr/bin/env python3
"""How well the autopilot drives: seeded headless runs of each mission kind, summarised.

Each run is `soyroad --headless --scene TrackScene --autopilot --mission-def KIND --seed N --bench FILE` in a
fresh data directory. Per kind it reports the share of runs that reach the finish (target at least 95 %) and
the average share of the required tofu delivered (target at least 80 %), with the restarts, the cargo health
and the game time the runs took.

    bench/autopilot_figures.py [--game build/soyroad] [--runs 20] [--first-seed 1] [--jobs 4] [--json FILE] [--verbose] [KIND ...]

KIND is a --mission-def value; by default a one-way, a two-way and a two-way road with traffic and obstacles.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor, as_completed

DEFAULT_KINDS = [
    "OneWay,Grass,1700,10,2,0,0",
    "TwoWay,Desert,1700,10,2,0,0",
    "TwoWay,Grass,1700,10,2,1,1",
]
FINISH_TARGET = 0.95
DELIVERY_TARGET = 0.80


def run_once(game, kind, seed, frames):
    with tempfile.TemporaryDirectory(prefix="soyroad-autopilot-") as work:
        bench = os.path.join(work, "bench.json")
        command = [game, "--headless", "--scene", "TrackScene", "--autopilot", "--mission-def", kind,
                   "--seed", str(seed), "--bench", bench, "--data-dir", os.path.join(work, "data"),
                   "--frames", str(frames)]
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.exists(bench):
            return {"kind": kind, "seed": seed, "error": done.stderr.strip() or f"exit {done.returncode}"}
        with open(bench) as f:
            figures = json.load(f)
    run = figures["run"]
    return {"kind": kind, "seed": seed, "completed": bool(run["completed"]), "failed": bool(run["failed"]),
            "delivered": run["delivered"], "required": run["required"], "restarts": run["restarts"],
            "cargo_health": run["cargo_health"], "score": run["score"],
            "sim_seconds": figures["sim_seconds"], "wall_seconds": figures["wall_seconds"]}


def summarise(kind, runs):
    good = [r for r in runs if "error" not in r]
    n = len(good)
    if n == 0:
        return {"kind": kind, "runs": 0, "errors": len(runs)}
    share = [r["delivered"] / r["required"] if r["required"] else 1.0 for r in good]
    return {
        "kind": kind,
        "runs": n,
        "errors": len(runs) - n,
        "finish_rate": sum(r["completed"] for r in good) / n,
        "failed": sum(r["failed"] for r in good),
        "delivered_share": sum(share) / n,
        "restarts_mean": sum(r["restarts"] for r in good) / n,
        "cargo_health_mean": sum(r["cargo_health"] for r in good) / n,
        "score_mean": sum(r["score"] for r in good) / n,
        "sim_seconds_mean": sum(r["sim_seconds"] for r in good) / n,
        "wall_seconds_mean": sum(r["wall_seconds"] for r in good) / n,
        "unfinished_seeds": [r["seed"] for r in good if not r["completed"]],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kinds", nargs="*", default=DEFAULT_KINDS, help="--mission-def values")
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "soyroad"))
    parser.add_argument("--runs", type=int, default=20, help="seeded runs per kind")
    parser.add_argument("--first-seed", type=int, default=1, help="seed of the first run of each kind")
    parser.add_argument("--jobs", type=int, default=4, help="games run at once")
    parser.add_argument("--frames", type=int, default=60 * 60 * 20, help="frame limit of one run")
    parser.add_argument("--json", help="also write the runs and the summary to this file")
    parser.add_argument("--verbose", action="store_true", help="print each run as it ends")
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"autopilot_figures: no game at {args.game}; build it first")

    # Seed by seed across the kinds, so that the first runs to end already cover every kind.
    work = [(kind, seed) for seed in range(args.first_seed, args.first_seed + args.runs)
            for kind in args.kinds]
    runs = []
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_once, args.game, kind, seed, args.frames) for kind, seed in work]
        for future in as_completed(futures):
            r = future.result()
            runs.append(r)
            if args.verbose:
                state = r.get("error") or (f"{'finished' if r['completed'] else 'failed' if r['failed'] else 'open'}"
                                           f" {r['delivered']}/{r['required']} restarts {r['restarts']}")
                print(f"  {r['kind']} seed {r['seed']}: {state}", flush=True)
    runs.sort(key=lambda r: (args.kinds.index(r["kind"]), r["seed"]))

    summaries = [summarise(kind, [r for r in runs if r["kind"] == kind]) for kind in args.kinds]
    ok = True
    for s in summaries:
        if s["runs"] == 0:
            print(f"{s['kind']:32} no run worked ({s['errors']} errors)")
            ok = False
            continue
        meets = s["finish_rate"] >= FINISH_TARGET and s["delivered_share"] >= DELIVERY_TARGET and not s["errors"]
        ok = ok and meets
        print(f"{s['kind']:32} finished {100 * s['finish_rate']:5.1f} %  delivered {100 * s['delivered_share']:5.1f} %"
              f"  failed {s['failed']}  restarts {s['restarts_mean']:.1f}  health {s['cargo_health_mean']:.0f}"
              f"  score {s['score_mean']:.0f}  game {s['sim_seconds_mean']:.0f} s  wall {s['wall_seconds_mean']:.1f} s"
              f"  {'ok' if meets else 'BELOW TARGET'}"
              + (f"  unfinished seeds {s['unfinished_seeds']}" if s["unfinished_seeds"] else "")
              + (f"  errors {s['errors']}" if s["errors"] else ""))
    for r in runs:
        if "error" in r:
            print(f"  {r['kind']} seed {r['seed']}: {r['error']}", file=sys.stderr)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"summary": summaries, "runs": runs}, f, indent=2)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
