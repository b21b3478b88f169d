"""A sweep played through a Dask scheduler and two workers on 127.0.0.1 gives the table, the plot
and the point reports of the same sweep played by the program alone.

  python3 dask_cluster_test.py BINARY ASSETS DRIVER SWEEP WORK
Exits 77 (skipped, saying why) when python3-distributed is missing.
"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import time

SKIP = 77


def main():
    binary, assets, driver, sweep, work = sys.argv[1:6]
    try:
        import distributed  # noqa: F401
    except ImportError:
        print(f"skipped: python3-distributed is missing for {sys.executable} (scripts/install-deps installs it)")
        return SKIP
    scheduler_cli, worker_cli = shutil.which("dask-scheduler"), shutil.which("dask-worker")
    if not scheduler_cli or not worker_cli:
        print("skipped: dask-scheduler or dask-worker is not on PATH (python3-distributed installs them)")
        return SKIP
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    address_file = work / "scheduler.json"
    log = open(work / "cluster.log", "w")
    started = []
    try:
        started.append(subprocess.Popen(
            [scheduler_cli, "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
             "--scheduler-file", str(address_file)], stdout=log, stderr=log))
        # The workers install the program under the test's folder, not the machine's /tmp.
        worker_env = dict(os.environ, TMPDIR=str(work / "tmp"))
        (work / "tmp").mkdir()
        for n in range(2):
            started.append(subprocess.Popen(
                [worker_cli, "--scheduler-file", str(address_file), "--host", "127.0.0.1", "--nthreads", "1",
                 "--no-dashboard", "--local-directory", str(work / f"worker-{n}")], stdout=log, stderr=log,
                env=worker_env))
        from distributed import Client

        # The scheduler writes its address once it listens; a half-written file is read again.
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            try:
                if "address" in json.loads(address_file.read_text()):
                    break
            except (OSError, ValueError):
                pass
            time.sleep(0.2)
        with Client(scheduler_file=str(address_file), timeout="60s") as client:
            client.wait_for_workers(2, timeout=120)
        cluster = subprocess.run(
            [sys.executable, driver, "--scheduler-file", str(address_file), "--binary", binary, "--assets", assets,
             "sweep", sweep, "--out", str(work / "cluster")], capture_output=True, text=True)
        if cluster.returncode != 0:
            print(f"the driver: exit {cluster.returncode}\n{cluster.stdout}\n{cluster.stderr}")
            return 1
        if "on 2 workers:" not in cluster.stdout:
            print(f"the sweep did not run on the two workers:\n{cluster.stdout}")
            return 1
    finally:
        for process in reversed(started):
            process.terminate()
        for process in reversed(started):
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
    installed = sorted((work / "tmp" / "skysalvo-dask").glob("*/skysalvo"))
    if len(installed) != 1 or not (installed[0].parent / "Assets" / "scenes.json").is_file():
        print(f"the workers did not play the program and assets the driver sent: {installed}")
        return 1
    local = subprocess.run([binary, "sweep", sweep, "--assets", assets, "--threads", "2", "--out", str(work / "local")],
                           capture_output=True, text=True)
    if local.returncode != 0:
        print(f"the local sweep: exit {local.returncode}\n{local.stderr}")
        return 1
    compared = ["sweep.csv", "sweep.svg"] + [str(p.relative_to(work / "local"))
                                           for p in sorted((work / "local" / "points").rglob("*.json"))]
    for name in compared:
        if (work / "cluster" / name).read_bytes() != (work / "local" / name).read_bytes():
            print(f"{name} differs between the cluster and the local run; see {work}")
            return 1
    print((work / "cluster" / "sweep.csv").read_text())
    return 0


if __name__ == "__main__":
    sys.exit(main())
