"""An FTP server on a free loopback port for the tests, serving the folder given to one user: prints its
port, then serves. With --drop it cuts both connections a little way into every transfer."""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

DROP_AFTER = 4096


class DroppingDtp(DTPHandler):
    def _drop(self):
        self.cmd_channel.close()
        self.close()

    def send(self, data):
        sent = super().send(data[:DROP_AFTER])
        self._drop()
        return sent

    def handle_read(self):
        self.recv(DROP_AFTER)
        self._drop()

    handle_read_event = handle_read


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--drop", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    handler = type("Handler", (FTPHandler,), {})
    handler.authorizer = authorizer
    if args.drop:
        handler.dtp_handler = DroppingDtp
        handler.use_sendfile = False
    logging.basicConfig(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
