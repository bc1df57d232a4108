#!/usr/bin/python3
"""A real FTP server for the tests, on 127.0.0.1 with a free port. Prints the port on the first
line of standard output, then serves until killed. Each new control connection is appended to
the log file as a line "CONNECT"."""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="tester")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--perm", default="elradfmwMT")
    parser.add_argument("--log", required=True)
    parser.add_argument("--tls-cert", default="")
    parser.add_argument("--throttle", type=int, default=0, help="bytes per second the server reads")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=args.perm)

    base = FTPHandler
    if args.tls_cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler

    class Handler(base):
        def on_connect(self):
            with open(args.log, "a") as log:
                log.write("CONNECT\n")

    if args.tls_cert:
        Handler.certfile = args.tls_cert
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    if args.throttle:
        class Slow(ThrottledDTPHandler):
            read_limit = args.throttle
        Handler.dtp_handler = Slow
    Handler.authorizer = authorizer
    Handler.passive_ports = None

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
