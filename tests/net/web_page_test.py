#!/usr/bin/env python3
"""The web display page in a real browser, against a running headless measurement.

Runs inside a network namespace of its own (the caller starts it under `unshare -n`), so the only
address is loopback and nothing listens on this machine's interfaces. A tone file quiet at first,
then far over the short-Leq limit, is measured in real time by `auralon-cli measure`; headless
Chromium shows the page. Screenshots of both layouts at phone and desktop sizes stay in the output
folder as test artefacts.
"""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import wave

BIN = sys.argv[1]
OUT = sys.argv[2]
WEB = sys.argv[3]
PORT = 18480
SKIP = 77


def write_tone(path, parts):
    """parts: (seconds, amplitude) of a 1 kHz sine at 48 kHz."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(48000)
        frames = bytearray()
        n = 0
        for seconds, amp in parts:
            for _ in range(int(seconds * 48000)):
                frames += struct.pack("<h", int(32767 * amp * math.sin(2 * math.pi * 1000 * n / 48000)))
                n += 1
        w.writeframes(bytes(frames))


def check_no_external_resources():
    for name in os.listdir(WEB):
        text = open(os.path.join(WEB, name), encoding="utf-8").read()
        text = text.replace('xmlns="http://www.w3.org/2000/svg"', "")
        assert not re.search(r"(https?:)?//[a-z0-9.-]+\.[a-z]{2,}", text, re.I), f"{name} loads something from elsewhere"


def main():
    check_no_external_resources()
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.support.ui import WebDriverWait
    except ImportError:
        print("python3-selenium is missing")
        return SKIP
    if not os.path.exists("/usr/bin/chromedriver"):
        print("chromium-driver is missing")
        return SKIP
    os.makedirs(OUT, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="auralon-web-")
    env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=tmp + "/config", XDG_DATA_HOME=tmp + "/share",
               XDG_DOCUMENTS_DIR=tmp + "/Documents", XDG_RUNTIME_DIR=tmp + "/run")
    os.makedirs(tmp + "/run", mode=0o700)
    os.makedirs(tmp + "/config/Velt Soft")
    with open(tmp + "/config/Velt Soft/Auralon2026.conf", "w") as f:
        f.write(f"[General]\nUseIps=1\nIpPort={PORT}\n")  # the namespace's only address: loopback
    tone = tmp + "/tone.wav"
    # The quiet part gives a loaded machine time to start the browser before the tone gets loud.
    write_tone(tone, [(15, 0.003), (25, 0.9)])
    log = open(tmp + "/measure.txt", "w+")
    measure = subprocess.Popen([BIN + "/auralon-cli", "measure", "--input", tone, "--cal", "130", "--korr", "0,0,0",
                                "--out", tmp + "/m.rvm"], env=env, stdout=log, stderr=subprocess.STDOUT)
    started = time.monotonic()
    try:
        while "web http://127.0.0.1" not in open(log.name).read():
            assert measure.poll() is None and time.monotonic() - started < 10, open(log.name).read()
            time.sleep(0.1)
        opts = webdriver.ChromeOptions()
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                  "--lang=de-DE", "--no-first-run", "--disable-background-networking"):
            opts.add_argument(a)
        opts.add_experimental_option("prefs", {"intl.accept_languages": "de-DE,de"})
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=opts)
        try:
            url = f"http://127.0.0.1:{PORT}/"
            driver.set_window_size(390, 844)
            driver.get(url)
            wait = WebDriverWait(driver, 20, poll_frequency=0.1)
            value = lambda i: driver.execute_script(f"return document.querySelector('#d{i} .num').textContent")
            state = lambda i: driver.execute_script(f"return document.getElementById('d{i}').className")
            wait.until(lambda d: re.fullmatch(r"\d+", value(0) or ""))
            quiet = int(value(0))
            assert "s3" not in state(0), state(0)
            label = lambda i: driver.execute_script(f"return document.querySelector('#d{i} .label').textContent")
            wait.until(lambda d: label(0).startswith("LAeq") and label(3) != "")
            driver.save_screenshot(OUT + "/phone-day-quiet.png")
            # The tone gets loud: the short Leq climbs over its limit and the display turns red.
            WebDriverWait(driver, 20, poll_frequency=0.1).until(lambda d: "s3" in state(0))
            loud = int(value(0))
            assert loud > quiet + 20, (quiet, loud)
            colour = driver.execute_script(
                "return getComputedStyle(document.getElementById('d0')).backgroundColor")
            assert colour == "rgb(224, 32, 32)", colour
            for layout in ("day", "night"):
                for name, (w, h) in (("phone", (390, 844)), ("phone-landscape", (844, 390)),
                                     ("desktop", (1280, 800))):
                    driver.set_window_size(w, h)
                    driver.get(url + "?layout=" + layout)
                    wait.until(lambda d: all(re.fullmatch(r"\d+", value(i) or "") and label(i) for i in range(4))
                               and "s3" in state(0))
                    driver.save_screenshot(f"{OUT}/{name}-{layout}.png")
        finally:
            driver.quit()
        assert measure.wait(timeout=30) == 0, open(log.name).read()
    finally:
        if measure.poll() is None:
            measure.terminate()
            measure.wait(timeout=30)
    print(open(log.name).read())
    return 0


if __name__ == "__main__":
    sys.exit(main())
