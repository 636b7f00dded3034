#!/usr/bin/env python3
"""Load on the web display server during a live measurement.

Ten browsers (each one keep-alive connection with its own session cookie) poll GETSTATUS ten times
a second for a minute against `auralon-cli measure` replaying a 70-second tone in real time. Reports
failed requests, answer times (median, 99th percentile, maximum) and the CPU share of the measuring
process, then measures the same tone once more without load and compares: same number of stored values, the
same peaks and the same levels of the whole measurement.

Runs in a network namespace of its own (re-executes itself under `unshare -n`), so the server only
ever listens on that namespace's loopback address.
    bench/web_load.py [build/apps]
"""
import http.client
import math
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import wave

PORT = 18490
CLIENTS = 10
RATE_HZ = 10
SECONDS = 60


def write_tone(path):
    # 1 kHz, stepping up and down every 10 s, so that values and limit states change under load.
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(48000)
        frames = bytearray()
        amps = [0.003, 0.03, 0.3, 0.9, 0.1, 0.01, 0.5]
        for n in range(70 * 48000):
            amp = amps[(n // (10 * 48000)) % len(amps)]
            frames += struct.pack("<h", int(32767 * amp * math.sin(2 * math.pi * 1000 * n / 48000)))
        w.writeframes(bytes(frames))


def measure(cli, tmp, tone, name, load):
    home = os.path.join(tmp, name)
    os.makedirs(home + "/config/Velt Soft")
    os.makedirs(home + "/run", mode=0o700)
    with open(home + "/config/Velt Soft/Auralon2026.conf", "w") as f:
        f.write(f"[General]\nUseIps={1 if load else 0}\nIpPort={PORT}\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/share",
               XDG_DOCUMENTS_DIR=home + "/Documents", XDG_RUNTIME_DIR=home + "/run")
    out = open(home + "/out.txt", "w+")
    p = subprocess.Popen([cli, "measure", "--input", tone, "--cal", "130", "--korr", "0,0,0", "--interval", "1",
                          "--out", home + "/m.rvm"], env=env, stdout=out, stderr=subprocess.STDOUT)
    figures = None
    if load:
        while "web http" not in open(out.name).read():
            assert p.poll() is None, open(out.name).read()
            time.sleep(0.05)
        figures = run_load(p.pid)
    assert p.wait(timeout=120) == 0, open(out.name).read()
    lines = open(out.name).read().splitlines()
    values = [dict(w.split("=") for w in l.split()[3:]) for l in lines if l.startswith("value ")]
    block = [dict(w.split("=") for w in l.split()[4:] if "=" in w) for l in lines if l.startswith("block ")]
    return (values, block), figures


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_load(pid):
    times, failures, lock = [], [0], threading.Lock()
    stop_at = time.monotonic() + SECONDS

    def client():
        conn = http.client.HTTPConnection("127.0.0.1", PORT, timeout=5)
        cookie = None
        next_at = time.monotonic()
        while next_at < stop_at:
            t0 = time.monotonic()
            try:
                conn.request("POST", "/js/GETSTATUS", headers={"Cookie": cookie} if cookie else {})
                r = conn.getresponse()
                body = r.read()
                if r.getheader("Set-Cookie"):
                    cookie = r.getheader("Set-Cookie").split(";")[0]
                ok = r.status == 200 and body.split(b";", 1)[0].isdigit()
            except Exception:
                ok = False
                conn.close()
                conn = http.client.HTTPConnection("127.0.0.1", PORT, timeout=5)
            with lock:
                times.append(time.monotonic() - t0)
                failures[0] += 0 if ok else 1
            next_at += 1.0 / RATE_HZ
            time.sleep(max(0.0, next_at - time.monotonic()))

    cpu0, wall0 = cpu_seconds(pid), time.monotonic()
    threads = [threading.Thread(target=client) for _ in range(CLIENTS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    cpu1, wall1 = cpu_seconds(pid), time.monotonic()
    times.sort()
    return {"requests": len(times), "failed": failures[0],
            "median_ms": 1000 * times[len(times) // 2], "p99_ms": 1000 * times[int(len(times) * 0.99)],
            "max_ms": 1000 * times[-1], "cpu_share": (cpu1 - cpu0) / (wall1 - wall0)}


def main():
    if os.environ.get("AURALON_IN_NETNS") != "1":
        env = dict(os.environ, AURALON_IN_NETNS="1")
        return subprocess.call(["unshare", "-n", sys.executable, os.path.abspath(__file__)] + sys.argv[1:], env=env)
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    cli = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "build/apps", "auralon-cli")
    tmp = tempfile.mkdtemp(prefix="auralon-webload-")
    tone = os.path.join(tmp, "tone.wav")
    write_tone(tone)
    loaded, f = measure(cli, tmp, tone, "loaded", True)
    quiet, _ = measure(cli, tmp, tone, "quiet", False)
    print(f"requests {f['requests']}  failed {f['failed']}")
    print(f"answer time: median {f['median_ms']:.2f} ms  p99 {f['p99_ms']:.2f} ms  max {f['max_ms']:.2f} ms")
    print(f"CPU share of the measuring process under load: {100 * f['cpu_share']:.1f} % of one core")
    # A real-time run starts at some point within a second while the stored values close on whole
    # seconds, so two runs see the tone shifted by a fraction of a second: the values of one second
    # differ slightly, the whole measurement and every peak must not.
    (lv, lb), (qv, qb) = loaded, quiet
    peaks_same = [v["peak"] for v in lv] == [v["peak"] for v in qv]
    dleq = abs(float(lb[-1]["leq"]) - float(qb[-1]["leq"]))
    dpeak = abs(float(lb[-1]["peak"]) - float(qb[-1]["peak"]))
    print(f"stored values: {len(lv)} with load, {len(qv)} without; peaks identical: {peaks_same}")
    print(f"whole measurement: LAeq {lb[-1]['leq']} / {qb[-1]['leq']} dB, peak {lb[-1]['peak']} / {qb[-1]['peak']} dB")
    same = len(lv) == len(qv) and dleq <= 0.05 and dpeak <= 0.05
    return 0 if f["failed"] == 0 and same else 1


if __name__ == "__main__":
    sys.exit(main())
