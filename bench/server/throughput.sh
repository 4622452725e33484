#!/usr/bin/env bash
# Requests per second of the name check ("isNameUnique", an authenticated GET) and of "/health"
# on a 4-thread zumbra-server, side by side with nginx (4 workers) serving a static 200, both on
# loopback in one run, with the machine's load beside each figure.
# Usage: bench/server/throughput.sh [path/to/zumbra-server] [seconds]
set -euo pipefail

server_bin=${1:-build/release/server/zumbra-server}
seconds=${2:-10}
work=$(mktemp -d)
server_pid=""
nginx_pid=""

cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The per-user budget would cut one user's flood short; the benchmark measures the server itself.
"$server_bin" --port 0 --threads ${ZUMBRA_BENCH_THREADS:-4} --data "$work/bench.db" --log-level warn \
    --user-rate 1000000000 --user-burst 1000000000 ${ZUMBRA_BENCH_SERVER_FLAGS:-} >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^listening on ' "$work/server.out" 2>/dev/null && break
    sleep 0.05
done
server_port=$(awk '/^listening on /{print $3}' "$work/server.out")

token=$(curl -sf -X POST "http://127.0.0.1:$server_port/auth/v1/signInAnonymously" -d '{}' |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["idToken"])')

nginx_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
mkdir -p "$work/nginx"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 4;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $work/nginx;
    proxy_temp_path $work/nginx;
    fastcgi_temp_path $work/nginx;
    uwsgi_temp_path $work/nginx;
    scgi_temp_path $work/nginx;
    server {
        listen 127.0.0.1:$nginx_port;
        location / { default_type application/json; return 200 '{"isDone":false}'; }
    }
}
CONF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" -g 'daemon off;' &
nginx_pid=$!
sleep 0.3

run() {
    local name=$1
    shift
    echo "== $name ($(uptime | sed 's/.*load average/load average/')) =="
    wrk -t4 -c64 -d"${seconds}s" "$@" | tee "$work/$name.wrk"
}
rps() { awk '/^Requests\/sec/{print $2}' "$work/$1.wrk"; }

run nginx http://127.0.0.1:$nginx_port/
run isNameUnique -H "Authorization: Bearer $token" \
    "http://127.0.0.1:$server_port/game/isNameUnique?displayName=Someone+Else"
run health "http://127.0.0.1:$server_port/health"
run nginx-again http://127.0.0.1:$nginx_port/

python3 - "$(rps nginx)" "$(rps nginx-again)" "$(rps isNameUnique)" "$(rps health)" <<'PY'
import sys
nginx = (float(sys.argv[1]) + float(sys.argv[2])) / 2
for name, value in (("isNameUnique", sys.argv[3]), ("/health", sys.argv[4])):
    print(f"{name}: {float(value):.0f} req/s, nginx {nginx:.0f} req/s, ratio {float(value) / nginx:.2f}")
PY
