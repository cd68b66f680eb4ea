#!/usr/bin/env python3
"""Packs the Windows zip the same, byte for byte, at every build of the same
sources (run by cmake/windows.cmake):

  make_zip.py ZIP FOLDER EPOCH_FILE

Every file under FOLDER goes into ZIP under FOLDER's own name, in the order
of their paths, deflated, each dated with the build's time (EPOCH_FILE holds
it in seconds since 1970, UTC, as cmake/tools/Version.cmake wrote it) and
marked as an ordinary file: nothing of the machine (when the files were
made or read, their owners, the order a folder lists them in) reaches the
zip.
"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: make_zip.py ZIP FOLDER EPOCH_FILE')
    target, folder, epoch_file = sys.argv[1:]
    with open(epoch_file) as f:
        epoch = int(f.read().strip())
    # Zip dates have two-second steps and start in 1980.
    when = time.gmtime(max(epoch, 315532800))[:6]
    top = os.path.basename(os.path.normpath(folder))
    names = []
    for base, dirs, files in os.walk(folder):
        for name in files:
            full = os.path.join(base, name)
            names.append(os.path.join(top, os.path.relpath(full, folder)).replace(os.sep, '/'))
    names.sort()
    partial = target + '.part'
    with zipfile.ZipFile(partial, 'w') as z:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=when)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, for the mode below
            info.external_attr = 0o100644 << 16
            with open(os.path.join(os.path.dirname(os.path.normpath(folder)), name), 'rb') as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, target)


if __name__ == '__main__':
    main()
