"""Reads archives with Python's zipfile: checks every member's CRC, prints "<archive> <member>" a line, and
writes the members into the folder given (a member met twice is an error)."""
import pathlib
import sys
import zipfile

out = pathlib.Path(sys.argv[1])
for name in sys.argv[2:]:
    with zipfile.ZipFile(name) as archive:
        bad = archive.testzip()
        if bad is not None:
            sys.exit(f"{name}: {bad} is damaged")
        for info in archive.infolist():
            target = out / info.filename
            if target.exists():
                sys.exit(f"{info.filename} is in two archives")
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(archive.read(info))
            print(pathlib.Path(name).name, info.filename)
