#!/usr/bin/env python3
"""The cloud store's figures at scale, measured on this machine over loopback.

Starts servers of its own (one Redis server, and a Redis Cluster of three masters with a replica each, made
with redis-cli), then runs build/tools/cloud-load/soyroad-cloud-load against them:

- 1 000 and 10 000 simulated devices (two per player) against the single server and against the cluster
  (with the game's wait for a replica, and without it for comparison), each as fast as the devices go,
  side by side: syncs per second, latency p50 / p99 / max, errors, and the
  end check (saves lost, values crossed between players);
- a failover: 1 000 devices at 2 000 syncs per second on the cluster, one master killed 4 s in: the time
  until the first sync of its players after the kill, until all of them synced again, and the end check;
- probes: the read of a 400 000-field hash, the game's exit with a frozen server, and the game's start-up
  with no cloud, a dead server (nothing listens) and a silent one (it takes the connection, answers
  nothing).

The servers' processor time is read from /proc, so the cores used are known. Writes a markdown table and the
raw figures (bench/cloud_results.md and bench/cloud_results.json unless told otherwise).

    bench/cloud_load.py [--no-build] [--jobs 4] [--seconds 10] [--threads 8] [--quick]
"""
import argparse
import json
import os
import random
import resource
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "build", "tools", "cloud-load", "soyroad-cloud-load")
GAME = os.path.join(ROOT, "build", "soyroad")
TICKS = os.sysconf("SC_CLK_TCK")


def free_port():
    """A loopback port that is free, with its cluster bus port (10000 above) free too."""
    while True:
        port = random.randint(12000, 22000)
        ok = True
        for p in (port, port + 10000):
            with socket.socket() as s:
                try:
                    s.bind(("127.0.0.1", p))
                except OSError:
                    ok = False
        if ok:
            return port


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except OSError:
        return 0.0


class Server:
    def __init__(self, directory, options=()):
        self.port = free_port()
        self.process = subprocess.Popen(
            ["redis-server", "--port", str(self.port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no",
             "--loglevel", "warning", "--dir", directory, "--maxclients", "40000", *options],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            if self.cli("PING") == "PONG":
                return
            time.sleep(0.025)
        raise RuntimeError("redis-server did not start")

    def cli(self, *args):
        r = subprocess.run(["redis-cli", "-p", str(self.port), *args], capture_output=True, text=True)
        return r.stdout.strip()

    def cpu(self):
        return cpu_seconds(self.process.pid)

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.terminate()
        self.process.wait()


class Cluster:
    def __init__(self, directory):
        self.nodes = []
        for i in range(6):
            d = os.path.join(directory, f"node{i}")
            os.makedirs(d)
            self.nodes.append(Server(d, ["--cluster-enabled", "yes", "--cluster-node-timeout", "1000",
                                         "--cluster-require-full-coverage", "no"]))
        subprocess.run(["redis-cli", "--cluster", "create", *[f"127.0.0.1:{n.port}" for n in self.nodes],
                        "--cluster-replicas", "1", "--cluster-yes"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.wait_whole()

    def wait_whole(self, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            live = [n for n in self.nodes if n.alive()]
            infos = [n.cli("CLUSTER", "INFO") for n in live]
            roles = [n.cli("INFO", "replication") for n in live]
            if all("cluster_state:ok" in i and "cluster_slots_ok:16384" in i for i in infos) and \
                    sum("role:master" in r for r in roles) == 3 and \
                    all("role:master" in r or "master_link_status:up" in r for r in roles):
                return
            time.sleep(0.1)
        raise RuntimeError("the cluster did not come up")

    def masters(self):
        return [n for n in self.nodes if n.alive() and "role:master" in n.cli("INFO", "replication")]

    def url(self):
        return "redis+cluster://" + ",".join(f"127.0.0.1:{n.port}" for n in self.nodes[:2])

    def cpu(self):
        return sum(n.cpu() for n in self.nodes)

    def stop(self):
        for n in self.nodes:
            n.stop()


def run_tool(args, servers_cpu):
    before = servers_cpu()
    began = time.time()
    r = subprocess.run([TOOL, *args], capture_output=True, text=True)
    elapsed = time.time() - began
    figures = json.loads(r.stdout) if r.stdout.strip() else {}
    if "syncs" not in figures:
        raise RuntimeError(f"soyroad-cloud-load {' '.join(args)} failed: {r.stderr}")
    figures["status"] = r.returncode
    figures["serverCpuSeconds"] = servers_cpu() - before
    # Over the load's own seconds (the set-up and sign-ins of the devices come before them).
    seconds = figures.get("seconds", elapsed)
    figures["serverCores"] = figures["serverCpuSeconds"] / max(elapsed, seconds)
    figures["toolCores"] = figures.get("toolCpuSeconds", 0) / seconds
    return figures


def time_game(cloud, data):
    began = time.time()
    subprocess.run([GAME, "--headless", "--frames", "1", "--data-dir", data, "--cloud", cloud],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env={**os.environ, "SOYROAD_ASSETS":
                                                                            os.path.join(ROOT, "assets")})
    return time.time() - began


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--threads", type=int, default=8)
    parser.add_argument("--quick", action="store_true", help="100 and 1 000 devices, 3 s each")
    parser.add_argument("--out", default=os.path.join(ROOT, "bench", "cloud_results.md"))
    parser.add_argument("--json", default=os.path.join(ROOT, "bench", "cloud_results.json"))
    a = parser.parse_args()
    if not a.no_build:
        subprocess.run(["cmake", "--build", os.path.join(ROOT, "build"), "--parallel", str(a.jobs), "--target",
                        "soyroad-cloud-load", "soyroad"], check=True)
    # Two connections a device, 10 000 devices: more files than the usual limit (root may raise it).
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    try:
        resource.setrlimit(resource.RLIMIT_NOFILE, (65536, max(hard, 65536)))
    except (ValueError, OSError):
        resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    files = resource.getrlimit(resource.RLIMIT_NOFILE)[0]
    results_files = files

    sizes = [100, 1000] if a.quick else [1000, 10000]
    seconds = 3 if a.quick else a.seconds
    work = tempfile.mkdtemp(prefix="soyroad-cloud-bench-")
    results = {"machine": {"cores": os.cpu_count(), "loadavg": os.getloadavg()}, "threads": a.threads,
               "seconds": seconds, "load": [], "nodeTimeoutMs": 1000, "openFilesLimit": results_files}
    single = cluster = None
    try:
        single = Server(os.path.join(work))
        cluster = Cluster(work)
        for devices in sizes:
            for name, url, cpu, extra in (("single", f"redis://127.0.0.1:{single.port}", single.cpu, []),
                                          ("cluster", cluster.url(), cluster.cpu, []),
                                          ("cluster, no WAIT", cluster.url(), cluster.cpu, ["--no-replica-wait"])):
                # Two connections a listening device: at 10 000 devices only one device of each player
                # listens, or one server would need more connections than a process may hold here.
                listeners = ["--listeners-per-player", "1"] if devices * 2 > files - 2000 else []
                f = run_tool(["--url", url, "--devices", str(devices), "--rate", "0", "--seconds", str(seconds),
                              "--threads", str(a.threads), *listeners, *extra], cpu)
                f["target"] = name
                results["load"].append(f)
                print(f"{name:16} {devices:6} devices: {f['syncsPerSecond']:9.0f} syncs/s  p99 "
                      f"{f['latencyMs']['p99']:6.2f} ms  lost {f['check']['lost']}  crossed {f['check']['crossed']}",
                      file=sys.stderr)

        # A failover: a master with a replica is killed mid-run.
        victim = cluster.masters()[0]
        f = run_tool(["--url", cluster.url(), "--devices", "1000", "--rate", "2000", "--seconds",
                      str(max(seconds, 10)), "--threads", str(a.threads), "--kill-master", str(victim.port),
                      "--kill-after", "4"], cluster.cpu)
        results["failover"] = f
        print(f"failover: first sync after the kill {f['failover']['firstSyncAfterKillMs']:.0f} ms, all players "
              f"{f['failover']['allSyncedAgainAfterKillMs']:.0f} ms, lost {f['check']['lost']}", file=sys.stderr)

        # Probes against the single server.
        url = f"redis://127.0.0.1:{single.port}"
        results["bigHash"] = json.loads(subprocess.run([TOOL, "--url", url, "--big-hash", "400000"],
                                                       capture_output=True, text=True, check=True).stdout)
        results["frozenExit"] = json.loads(subprocess.run([TOOL, "--url", url, "--frozen-exit"],
                                                          capture_output=True, text=True, check=True).stdout)
        silent = socket.socket()
        silent.bind(("127.0.0.1", 0))
        silent.listen(16)
        dead = free_port()
        startup = {}
        for name, cloud in (("none", "none"), ("dead", f"redis://u:p@127.0.0.1:{dead}"),
                            ("silent", f"redis://u:p@127.0.0.1:{silent.getsockname()[1]}")):
            times = []
            for i in range(3):
                d = os.path.join(work, f"game-{name}-{i}")
                times.append(time_game(cloud, d))
            startup[name] = statistics.median(times)
        silent.close()
        results["startupSeconds"] = startup
    finally:
        if single:
            single.stop()
        if cluster:
            cluster.stop()
        shutil.rmtree(work, ignore_errors=True)

    with open(a.json, "w") as f:
        json.dump(results, f, indent=2)
    lines = ["| devices | listening | store | syncs/s | p50 ms | p99 ms | max ms | errors | lost | crossed | server cores | "
             "tool cores |", "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for f in results["load"]:
        listening = "all" if f.get("listenersPerPlayer", -1) < 0 else f"{f['listenersPerPlayer']} a player"
        lines.append(f"| {f['devices']} | {listening} | {f['target']} | {f['syncsPerSecond']:.0f} | {f['latencyMs']['p50']:.2f} | "
                     f"{f['latencyMs']['p99']:.2f} | {f['latencyMs']['max']:.1f} | {f['errors']} | "
                     f"{f['check']['lost']} | {f['check']['crossed']} | {f['serverCores']:.2f} | "
                     f"{f['toolCores']:.2f} |")
    for devices in sizes:
        s = next(f for f in results["load"] if f["devices"] == devices and f["target"] == "single")
        c = next(f for f in results["load"] if f["devices"] == devices and f["target"] == "cluster")
        lines.append(f"\nCluster / single at {devices} devices: {c['syncsPerSecond'] / s['syncsPerSecond']:.2f}")
    fo = results["failover"]
    lines.append(f"\nFailover (node timeout 1 s, 1 000 devices at 2 000 syncs/s): first sync of the lost master's "
                 f"players {fo['failover']['firstSyncAfterKillMs']:.0f} ms after the kill, all of them "
                 f"{fo['failover']['allSyncedAgainAfterKillMs']:.0f} ms; lost acknowledged saves "
                 f"{fo['check']['lost']}, crossed {fo['check']['crossed']}, acknowledged without a replica "
                 f"{fo['check']['acknowledgedWithoutReplica']}, errors (retried) {fo['errors']}.")
    lines.append(f"\nRead of a 400 000-field hash: {results['bigHash']['readMs']:.0f} ms. Exit with a frozen "
                 f"server: {results['frozenExit']['exitMs']:.0f} ms. Start-up to the first frame: no cloud "
                 f"{startup['none']:.2f} s, dead server {startup['dead']:.2f} s, silent server "
                 f"{startup['silent']:.2f} s.")
    lines.append(f"\nMachine: {os.cpu_count()} cores (shared), load average {results['machine']['loadavg'][0]:.1f} "
                 f"at the start; {a.threads} tool threads; {seconds:g} s a run.")
    with open(a.out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
