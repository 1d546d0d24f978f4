#!/usr/bin/python3
"""A read-only FUSE tree whose reads are slow, or never answer: the disk a search must not wait on.

slowfs.py MOUNT --files N --delay SECONDS [--stuck] [--gone-while FLAG]
Serves slow/f0000 ... (2000 bytes each, every two files equal) and, with --stuck, stuck/never
whose reads block until the file system is unmounted. With --gone-while, every call below slow/
(and slow/ itself) blocks while the file FLAG exists: a disk that went away after it was searched.
"""
import argparse
import errno
import os
import stat
import threading
import time

from fusepy import FUSE, FuseOSError, Operations

SIZE = 2000


class SlowTree(Operations):
    def __init__(self, files, delay, stuck, gone_flag=None):
        self.delay = delay
        self.gone_flag = gone_flag
        self.gone = threading.Event()
        self.tree = {"/": None, "/slow": None}
        for k in range(files):
            self.tree["/slow/f%04d" % k] = bytes([k // 2 % 251]) * SIZE
        if stuck:
            self.tree["/stuck"] = None
            self.tree["/stuck/never"] = b"x" * SIZE

    def hold(self, path):
        while self.gone_flag and (path + "/").startswith("/slow/") and os.path.exists(self.gone_flag):
            if self.gone.wait(0.05):
                raise FuseOSError(errno.EIO)

    def getattr(self, path, fh=None):
        self.hold(path)
        if path not in self.tree:
            raise FuseOSError(errno.ENOENT)
        data = self.tree[path]
        now = time.time()
        if data is None:
            return dict(st_mode=stat.S_IFDIR | 0o755, st_nlink=2, st_ctime=now, st_mtime=now, st_atime=now)
        return dict(st_mode=stat.S_IFREG | 0o444, st_nlink=1, st_size=len(data), st_ctime=now,
                    st_mtime=now, st_atime=now)

    def readdir(self, path, fh):
        self.hold(path)
        prefix = path.rstrip("/") + "/"
        names = [p[len(prefix):] for p in self.tree if p.startswith(prefix) and "/" not in p[len(prefix):]]
        return [".", ".."] + [n for n in names if n]

    def open(self, path, flags):
        self.hold(path)
        return 0

    def read(self, path, size, offset, fh):
        self.hold(path)
        if path.startswith("/stuck/"):
            self.gone.wait()
            raise FuseOSError(errno.EIO)
        time.sleep(self.delay)
        return self.tree[path][offset:offset + size]

    def destroy(self, path):
        self.gone.set()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mount")
    parser.add_argument("--files", type=int, default=20)
    parser.add_argument("--delay", type=float, default=0.2)
    parser.add_argument("--stuck", action="store_true")
    parser.add_argument("--gone-while", metavar="FLAG")
    args = parser.parse_args()
    FUSE(SlowTree(args.files, args.delay, args.stuck, args.gone_while), args.mount, foreground=True, ro=True)


if __name__ == "__main__":
    main()
