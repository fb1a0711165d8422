#!/usr/bin/env python3
"""The game's performance figures, measured on this machine and compared with the targets.

Builds the game (RelWithDebInfo, the build of ./run.sh) into build/, runs the micro benchmarks of
soyroad_bench, then whole runs of the game:

- headless races of TwoWay,Grass,1700,10,2,1,1 with the autopilot, seeds 1 to 5: speed-up over real time,
  frame times, processor time of the drive's frames, peak memory;
- a race drawn offscreen at 540 x 960 (Mesa's software rasteriser): draw calls and triangles per frame;
- headless office start-ups, repeated: process start to the end of the first whole office frame;
- each office room drawn offscreen, at the first and the last room level: draw calls per frame.

Every run gets a fresh data directory and no cloud, so nothing touches the player's progress. Writes a
markdown table and the raw figures as JSON (bench/results.md and bench/results.json unless told otherwise).

    bench/run.py [--jobs 4] [--no-build] [--quick] [--out bench/results.md] [--json bench/results.json]
"""
import argparse
import json
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RACE = "TwoWay,Grass,1700,10,2,1,1"

# name: (limit, "max" when the figure may be at most the limit, "min" when it must be at least it, unit)
TARGETS = {
    "office_startup_s": (1.0, "max", "s"),
    "race_speedup": (100.0, "min", "x"),
    "race_frame_p99_ms": (2.0, "max", "ms"),
    "race_draw_calls": (150, "max", ""),
    "office_draw_calls": (100, "max", ""),
    "peak_rss_mb": (250.0, "max", "MB"),
    "peak_rss_drawn_mb": (250.0, "max", "MB"),
    "drive_cpu_frame_max_ms": (8.0, "max", "ms"),
}
LABELS = {
    "office_startup_s": "start-up to the first office frame (headless, median of the repeats)",
    "race_speedup": "headless race speed-up over real time (slowest seed)",
    "race_frame_p99_ms": "headless race frame time p99 (worst seed)",
    "race_draw_calls": "draw calls per race frame (most, offscreen 540 x 960)",
    "office_draw_calls": "draw calls per office frame (most, any room)",
    "peak_rss_mb": "peak memory of the headless runs (largest)",
    "peak_rss_drawn_mb": "peak memory of the drawn runs, Mesa's software rasteriser included (largest)",
    "drive_cpu_frame_max_ms": "processor time of the slowest frame of the drive (worst seed)",
}


def log(message):
    print(message, file=sys.stderr, flush=True)


def build(jobs):
    # The Debian packages the game builds with, as ./run.sh installs them.
    subprocess.run(["bash", "-c", 'source "$0/scripts/setup.sh" && soyroad_install_packages', ROOT], check=True,
                   stdout=sys.stderr)
    build_dir = os.path.join(ROOT, "build")
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                       check=True, stdout=sys.stderr)
    subprocess.run(["cmake", "--build", build_dir, "--parallel", str(jobs), "--target", "soyroad", "soyroad_bench"],
                   check=True, stdout=sys.stderr)


def game(*args, timeout=900):
    """Runs the game once with --bench in a scratch data directory; returns its figures."""
    with tempfile.TemporaryDirectory(prefix="soyroad-bench-") as work:
        figures_file = os.path.join(work, "figures.json")
        command = [os.path.join(ROOT, "build", "soyroad"), *args, "--bench", figures_file,
                   "--data-dir", os.path.join(work, "data"), "--cloud", "none"]
        env = dict(os.environ, SOYROAD_CLOUD="none")
        env.pop("DISPLAY", None)  # drawn runs go offscreen, the same on a desktop and a server
        env.pop("WAYLAND_DISPLAY", None)
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env,
                              timeout=timeout)
        if done.returncode != 0 or not os.path.exists(figures_file):
            raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()}")
        with open(figures_file) as f:
            return json.load(f)


def micro_benchmarks(quick):
    """Each benchmark in a process of its own: the drawing benchmarks leave a GL context behind, and the
    headless ones after them would draw every frame too."""
    program = os.path.join(ROOT, "build", "soyroad_bench")
    names = subprocess.run([program, "--benchmark_list_tests"], capture_output=True, text=True,
                           check=True).stdout.split()
    rows = []
    for name in names:
        args = [program, "--benchmark_format=json", "--benchmark_filter=^" + name + "$"]
        if quick:
            args.append("--benchmark_min_time=0.05")
        done = subprocess.run(args, capture_output=True, text=True, check=True)
        for b in json.loads(done.stdout)["benchmarks"]:
            counters = {k: v for k, v in b.items() if k in ("drawCalls", "triangles", "shadowDrawCalls",
                                                            "worst_frame_ms")}
            rows.append({"name": b["name"], "time": b["real_time"], "cpu": b["cpu_time"], "unit": b["time_unit"],
                         "counters": counters})
    return rows


def race_runs(seeds, jobs):
    def one(seed):
        f = game("--headless", "--scene", "TrackScene", "--autopilot", "--mission-def", RACE, "--seed", str(seed))
        return {"seed": seed, "completed": f["run"]["completed"], "sim_seconds": f["sim_seconds"],
                "wall_seconds": f["wall_seconds"], "speedup": f["speedup"], "frame_ms": f["frame_ms"],
                "cpu_frame_ms": f["cpu_frame_ms"], "drive": f["drive"], "peak_rss_mb": f["peak_rss_mb"]}
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(one, seeds))


def drawn_race(frames):
    f = game("--size", "540x960", "--scene", "TrackScene", "--autopilot", "--mission-def", RACE, "--seed", "1",
             "--frames", str(frames))
    track = f["scenes"]["TrackScene"]
    return {"frames": f["frames"], "draw_calls": track["draw_calls"], "triangles": track["triangles"],
            "frame_ms": f["frame_ms"], "cpu_frame_ms": f["cpu_frame_ms"], "peak_rss_mb": f["peak_rss_mb"]}


def office_startups(repeats):
    runs = []
    for _ in range(repeats):
        f = game("--headless", "--frames", "3", "--seed", "1")
        runs.append({"first_office_frame_s": f["scenes"]["OfficeScene"]["first_frame_seconds"],
                     "before_first_frame_s": f["startup_seconds"], "peak_rss_mb": f["peak_rss_mb"]})
    return runs


def office_rooms(frames):
    rows = []
    for levels in ("1,1,1,1", "6,6,6,6"):
        for room in (1, 2, 3, 4):
            f = game("--size", "540x960", "--room-levels", levels, "--office-room", str(room), "--seed", "1",
                     "--frames", str(frames))
            office = f["scenes"]["OfficeScene"]
            rows.append({"room": room, "level": int(levels[0]), "draw_calls": office["draw_calls"],
                         "triangles": office["triangles"], "peak_rss_mb": f["peak_rss_mb"]})
    return rows


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown processor"


def verdict(name, value):
    limit, kind, unit = TARGETS[name]
    met = value <= limit if kind == "max" else value >= limit
    if met:
        return "met"
    if kind == "max":
        return f"missed by {f'{value - limit:.3g} {unit}'.strip()} ({value / limit:.2f}x the limit)"
    return f"missed: {value / limit:.0%} of the target"


def markdown(results):
    s = results["summary"]
    lines = ["# Performance figures", "",
             f"Measured {results['when']} on {results['machine']} with `bench/run.py`"
             f"{' --quick' if results['quick'] else ''}.", "",
             "| figure | target | measured | |", "|---|---|---|---|"]
    for name, (limit, kind, unit) in TARGETS.items():
        bound = ("at most " if kind == "max" else "at least ") + f"{limit:g} {unit}".strip()
        value = s[name]
        lines.append(f"| {LABELS[name]} | {bound} | {f'{value:.3g} {unit}'.strip()} | {verdict(name, value)} |")
    lines += ["", "## Headless races (" + RACE + ", autopilot)", "",
              "| seed | finished | game s | wall s | speed-up | frame p50 ms | p99 ms | max ms | drive CPU p99 ms |"
              " drive CPU max ms (at s) | peak MB |",
              "|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in results["races"]:
        d = r["drive"]["cpu_frame_ms"]
        lines.append(f"| {r['seed']} | {'yes' if r['completed'] else 'no'} | {r['sim_seconds']:.0f} | "
                     f"{r['wall_seconds']:.1f} | {r['speedup']:.1f} | {r['frame_ms']['p50']:.3f} | "
                     f"{r['frame_ms']['p99']:.3f} | {r['frame_ms']['max']:.2f} | {d['p99']:.3f} | "
                     f"{d['max']:.2f} ({r['drive']['slowest_frame_at_seconds']:.0f}) | {r['peak_rss_mb']:.0f} |")
    d = results["drawn_race"]
    lines += ["", f"## Race drawn offscreen at 540 x 960 ({d['frames']} frames, seed 1)", "",
              f"Draw calls per frame {d['draw_calls']['mean']:.1f} on average, at most {d['draw_calls']['max']:.0f}; "
              f"triangles {d['triangles']['mean']:.0f} on average, at most {d['triangles']['max']:.0f}; "
              f"frame {d['frame_ms']['mean']:.1f} ms of real time on average (software rasteriser), "
              f"{d['cpu_frame_ms']['mean']:.1f} ms of the game thread's processor time; "
              f"peak memory {d['peak_rss_mb']:.0f} MB."]
    o = results["office_startups"]
    firsts = [r["first_office_frame_s"] for r in o]
    lines += ["", f"## Office start-up, headless ({len(o)} runs)", "",
              f"Process start to the end of the first whole office frame: median {statistics.median(firsts):.3f} s, "
              f"max {max(firsts):.3f} s, min {min(firsts):.3f} s; to the first frame of all: median "
              f"{statistics.median(r['before_first_frame_s'] for r in o):.3f} s."]
    lines += ["", "## Office rooms drawn offscreen at 540 x 960", "",
              "| room | level | draw calls mean | max | triangles max | peak MB |", "|---|---|---|---|---|---|"]
    for r in results["office_rooms"]:
        lines.append(f"| {r['room']} | {r['level']} | {r['draw_calls']['mean']:.1f} | {r['draw_calls']['max']:.0f} | "
                     f"{r['triangles']['max']:.0f} | {r['peak_rss_mb']:.0f} |")
    lines += ["", "## Micro benchmarks (soyroad_bench)", "", "| benchmark | time | CPU | counters |", "|---|---|---|---|"]
    for b in results["micro"]:
        counters = ", ".join(f"{k} {v:.0f}" for k, v in b["counters"].items())
        lines.append(f"| {b['name']} | {b['time']:.3f} {b['unit']} | {b['cpu']:.3f} {b['unit']} | {counters} |")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--jobs", type=int, default=4, help="parallel build jobs and headless races (default 4)")
    parser.add_argument("--no-build", action="store_true", help="use build/ as it is")
    parser.add_argument("--quick", action="store_true", help="fewer repeats and shorter runs, for a rough look")
    parser.add_argument("--out", default=os.path.join(ROOT, "bench", "results.md"))
    parser.add_argument("--json", default=os.path.join(ROOT, "bench", "results.json"))
    args = parser.parse_args()

    started = time.time()
    load = os.getloadavg()[0]
    if not args.no_build:
        log("building ...")
        build(args.jobs)
    log("micro benchmarks ...")
    micro = micro_benchmarks(args.quick)
    log("office start-ups ...")
    startups = office_startups(3 if args.quick else 9)
    log("office rooms drawn ...")
    rooms = office_rooms(60 if args.quick else 150)
    log("headless races ...")
    races = race_runs([1, 2] if args.quick else [1, 2, 3, 4, 5], args.jobs)
    log("race drawn ...")
    drawn = drawn_race(300 if args.quick else 1500)

    drawn_peaks = [r["peak_rss_mb"] for r in rooms] + [drawn["peak_rss_mb"]]
    summary = {
        "office_startup_s": statistics.median(r["first_office_frame_s"] for r in startups),
        "office_startup_max_s": max(r["first_office_frame_s"] for r in startups),
        "race_speedup": min(r["speedup"] for r in races),
        "race_frame_p99_ms": max(r["frame_ms"]["p99"] for r in races),
        "race_draw_calls": drawn["draw_calls"]["max"],
        "office_draw_calls": max(r["draw_calls"]["max"] for r in rooms),
        "peak_rss_mb": max(r["peak_rss_mb"] for r in races + startups),
        "peak_rss_drawn_mb": max(drawn_peaks),
        "drive_cpu_frame_max_ms": max(r["drive"]["cpu_frame_ms"]["max"] for r in races),
    }
    results = {
        "when": time.strftime("%Y-%m-%d %H:%M"),
        "machine": f"{cpu_model()}, {os.cpu_count()} cores, load {load:.1f} at the start",
        "quick": args.quick, "summary": summary,
        "targets": {k: {"limit": v[0], "kind": v[1], "verdict": verdict(k, summary[k])} for k, v in TARGETS.items()},
        "races": races, "drawn_race": drawn, "office_startups": startups, "office_rooms": rooms, "micro": micro,
        "seconds": time.time() - started,
    }
    with open(args.json, "w") as f:
        json.dump(results, f, indent=2)
    text = markdown(results)
    with open(args.out, "w") as f:
        f.write(text)
    print(text)
    log(f"done in {results['seconds']:.0f} s; written {args.out} and {args.json}")
    return 0 if all(t["verdict"] == "met" for t in results["targets"].values()) else 1


if __name__ == "__main__":
    sys.exit(main())
