#!/usr/bin/python3
# A read-only mirror of a folder, over FUSE, whose listing gives one name
# every DELAY seconds, as a share that answers slowly does:
#   slow-folder.py SOURCE MOUNTPOINT [DELAY]
# Runs in the foreground until unmounted (fusermount -u, umount) or killed.
# Writes a line "released TAKEN of TOTAL" as each open folder is let go, so
# that a test can tell when a listing's system calls are over.
# SPDX-License-Identifier: GPL-3.0-or-later

import errno
import itertools
import os
import stat
import sys
import threading
import time

try:
    from fusepy import FUSE, FuseOSError, Operations  # Debian's name
except ImportError:
    from fuse import FUSE, FuseOSError, Operations


class SlowFolder(Operations):
    def __init__(self, source, delay):
        self.source = source
        self.delay = delay
        self.lock = threading.Lock()
        self.handles = itertools.count(1)
        # Per open folder: its entries, and how many the kernel has taken.
        self.open_folders = {}

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        try:
            status = os.lstat(self._real(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        mode = status.st_mode & ~0o222  # read-only
        return {
            "st_mode": mode,
            "st_nlink": status.st_nlink,
            "st_size": status.st_size,
            "st_mtime": status.st_mtime,
            "st_atime": status.st_atime,
            "st_ctime": status.st_ctime,
            "st_uid": status.st_uid,
            "st_gid": status.st_gid,
        }

    def access(self, path, amode):
        if amode & os.W_OK:
            raise FuseOSError(errno.EROFS)
        if not os.access(self._real(path), amode):
            raise FuseOSError(errno.EACCES)
        return 0

    def opendir(self, path):
        real = self._real(path)
        entries = [(".", stat.S_IFDIR), ("..", stat.S_IFDIR)]
        with os.scandir(real) as found:
            for entry in sorted(found, key=lambda e: e.name):
                kind = stat.S_IFDIR if entry.is_dir(follow_symlinks=False) else stat.S_IFREG
                entries.append((entry.name, kind))
        with self.lock:
            handle = next(self.handles)
            self.open_folders[handle] = [entries, 0]
        return handle

    def readdir(self, path, fh):
        # Each entry carries its offset, so that the kernel asks for the
        # folder a page at a time and sees the names as they come.
        folder = self.open_folders[fh]
        entries, taken = folder
        for index in range(taken, len(entries)):
            name, kind = entries[index]
            if index >= 2:
                time.sleep(self.delay)
            yield name, {"st_mode": kind}, index + 1
            # Asked for the next one: this one was taken.
            folder[1] = index + 1

    def releasedir(self, path, fh):
        with self.lock:
            folder = self.open_folders.pop(fh, None)
        if folder is not None:
            entries, taken = folder
            print(f"released {max(taken - 2, 0)} of {len(entries) - 2}", flush=True)
        return 0

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        return os.open(self._real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)
        return 0


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: slow-folder.py SOURCE MOUNTPOINT [DELAY]")
    delay = float(sys.argv[3]) if len(sys.argv) == 4 else 0.001
    FUSE(SlowFolder(os.path.abspath(sys.argv[1]), delay), sys.argv[2], foreground=True, ro=True,
         nothreads=False, allow_other=False, default_permissions=False)


if __name__ == "__main__":
    main()
