"""Photos made at test time: JPEG pictures of one plasma cloud, each rolled and
tinted differently, so every file is a distinct picture with a photo's fine
detail (and a photo's cost to decode, resize and encode), made in a fraction
of the time a cloud of its own per file would take."""
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

BASE_SIZE = "1024x768"


def _convert(*args):
    result = subprocess.run(["convert", *map(os.fspath, args)], capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        raise AssertionError(f"convert failed: {result.stderr.strip()}")


def make_photos(folder, count, size=(1600, 1200), prefix="photo", first=1, quality=90):
    """`count` JPEG photos of `size` in `folder` (made if missing), named
    prefix_01.jpg, prefix_02.jpg...; answers their paths in that order."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    width, height = size
    with tempfile.TemporaryDirectory(prefix="vexlo-photos-") as work:
        base = Path(work) / "base.miff"
        _convert("-size", BASE_SIZE, "-seed", "7", "plasma:fractal", base)

        def one(number):
            path = folder / f"{prefix}_{number:02d}.jpg"
            _convert(base, "-roll", f"+{number * 61}+{number * 37}",
                     "-modulate", f"100,{80 + number % 40},{90 + number * 3 % 20}",
                     "-resize", f"{width}x{height}!", "-quality", str(quality), path)
            return path

        # One convert per processor this process may use (its affinity).
        with ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
            return list(pool.map(one, range(first, first + count)))
