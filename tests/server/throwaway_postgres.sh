#!/bin/sh
# Runs a command on a throwaway PostgreSQL cluster of its own: pg_virtualenv with a temporary
# cluster directory (even as root) and a free port, so that two test runs at once on one machine
# neither share the cluster's name nor race for PostgreSQL's default port.
#   throwaway_postgres.sh PG_VIRTUALENV COMMAND...
set -eu
pg_virtualenv=$1
shift
PGPORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export PGPORT
exec "$pg_virtualenv" -t "$@"
