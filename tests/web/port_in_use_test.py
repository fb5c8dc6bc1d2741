#!/usr/bin/env python3
"""scripts/web.sh and scripts/web_server.py given a port that is taken or no port at all: one line
that says what to do, at once (web.sh before it sets up or builds anything), and no traceback."""
import os
import signal
import socket
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB_SH = os.path.join(TOP, "scripts", "web.sh")
SERVER = os.path.join(TOP, "scripts", "web_server.py")


def run(command, timeout=20):
    """The exit code, standard output and standard error; a run that goes on is stopped whole."""
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             start_new_session=True)
    try:
        out, err = child.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        child.communicate()
        return None, "", f"still running after {timeout} s: it went on to build or to serve"
    return child.returncode, out, err


def main():
    taken = socket.socket()
    taken.bind(("127.0.0.1", 0))
    taken.listen()
    port = taken.getsockname()[1]
    with tempfile.TemporaryDirectory() as site:
        open(os.path.join(site, "index.html"), "w").close()
        cases = [
            (["bash", WEB_SH, f"--port={port}"], 1,
             f"web.sh: port {port} is in use: give another with --port=N\n"),
            (["bash", WEB_SH, "--port=http"], 2,
             "web.sh: --port=http: give a port number from 1 to 65535 (0: any free one)\n"),
            ([sys.executable, SERVER, site, f"--port={port}"], 1,
             f"web_server.py: port {port} is in use: give another with --port=N\n"),
            ([sys.executable, SERVER, os.path.join(site, "none"), "--port=0"], 1,
             f"web_server.py: {os.path.join(site, 'none')} holds no page (build it with "
             "./scripts/web.sh --build-only)\n"),
        ]
        failed = 0
        for command, code, said in cases:
            got = run(command)
            if got != (code, "", said):
                print(f"FAILED: {' '.join(command)}\n  wanted {(code, '', said)!r}\n  got    {got!r}")
                failed += 1
            else:
                print(f"ok: {' '.join(command[1:])}: {said.strip()}")
    taken.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
