#!/usr/bin/env bash
# Requests per second of the name check ("isNameUnique", an authenticated GET) on a 4-thread
# zumbra-server, side by side with nginx serving a static 200, both on loopback in one run.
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
    --user-rate 1000000000 --user-burst 1000000000 >"$work/server.out" 2>"$work/server.err" &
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

echo "== zumbra-server isNameUnique (4 threads) =="
wrk -t4 -c64 -d"${seconds}s" -H "Authorization: Bearer $token" \
    "http://127.0.0.1:$server_port/game/isNameUnique?displayName=Someone+Else" | tee "$work/server.wrk"
echo "== nginx static 200 (4 workers) =="
wrk -t4 -c64 -d"${seconds}s" "http://127.0.0.1:$nginx_port/" | tee "$work/nginx.wrk"

server_rps=$(awk '/^Requests\/sec/{print $2}' "$work/server.wrk")
nginx_rps=$(awk '/^Requests\/sec/{print $2}' "$work/nginx.wrk")
python3 -c "print(f'zumbra-server {float(\"$server_rps\"):.0f} req/s, nginx {float(\"$nginx_rps\"):.0f} req/s, ratio {float(\"$server_rps\")/float(\"$nginx_rps\"):.2f}')"
