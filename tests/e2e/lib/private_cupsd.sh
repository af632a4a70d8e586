# Sourced by the CUPS end-to-end scripts: a private cupsd (own configuration, socket,
# spool and server directory) with a "capture" backend that writes each job's data to
# the file its URI names, the job's title to FILE.title and its document format to
# FILE.type. The system installation is not changed. Sets T, sock, CUPS_SERVER.
# Needs skip and fail defined by the caller; stop_private_cupsd runs at exit, after the
# caller's own qv_cleanup when it defines one.

start_private_cupsd() {
  [ "$(id -u)" -eq 0 ] || skip "not root: a private cupsd needs root to run its backends"
  cupsd_bin="$(command -v cupsd || echo /usr/sbin/cupsd)"
  [ -x "$cupsd_bin" ] || skip "cupsd is not installed"
  command -v lpadmin >/dev/null || skip "lpadmin (cups-client) is not installed"
  sys_bin=/usr/lib/cups
  [ -d "$sys_bin/backend" ] || skip "no CUPS server directory at $sys_bin"

  T="$(mktemp -d /tmp/qv-cups.XXXXXX)"
  chmod 755 "$T"
  cupsd_pid=""
  trap stop_private_cupsd EXIT

  mkdir -p "$T/etc/ppd" "$T/etc/ssl" "$T/spool/tmp" "$T/cache" "$T/state" "$T/log" \
    "$T/bin/backend" "$T/bin/filter" "$T/out"
  chmod 755 "$T/bin" "$T/bin/backend" "$T/bin/filter" "$T/out"
  # The server's programs: the system's, plus programs of our own in backend and filter
  # directories of our own.
  for d in "$sys_bin"/*; do
    case "$(basename "$d")" in backend | filter) ;; *) ln -s "$d" "$T/bin/$(basename "$d")" ;; esac
  done
  [ -d "$sys_bin/filter" ] && for f in "$sys_bin"/filter/*; do ln -s "$f" "$T/bin/filter/"; done
  cat > "$T/bin/backend/capture" <<'BE'
#!/bin/sh
# capture:/path appends every job to /path; its title and format go beside it.
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Quorvanix test capture"'; exit 0; fi
out="${DEVICE_URI#capture:}"
printf '%s\n' "$3" >> "$out.title"
printf '%s\n' "${CONTENT_TYPE:-}" >> "$out.type"
if [ $# -ge 6 ]; then cat "$6" >> "$out"; else cat >> "$out"; fi
BE
  chmod 700 "$T/bin/backend/capture"  # 0700: CUPS runs it as root

  sock="$T/cups.sock"
  cat > "$T/etc/cupsd.conf" <<CONF
LogLevel debug
Listen $sock
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$T/etc/cups-files.conf" <<CONF
ServerRoot $T/etc
ServerBin $T/bin
DataDir /usr/share/cups
RequestRoot $T/spool
TempDir $T/spool/tmp
CacheDir $T/cache
StateDir $T/state
ErrorLog $T/log/error_log
AccessLog $T/log/access_log
PageLog $T/log/page_log
FileDevice Yes
CONF

  export CUPS_SERVER="$sock"
  launch_private_cupsd skip
}

# Starts the configured server and waits until it answers; calls $1 (skip or fail) with
# why when it does not.
launch_private_cupsd() {
  "$cupsd_bin" -f -c "$T/etc/cupsd.conf" -s "$T/etc/cups-files.conf" >>"$T/log/stdout" 2>&1 &
  cupsd_pid=$!
  for _ in $(seq 50); do
    [ -S "$sock" ] && lpstat -r >/dev/null 2>&1 && break
    kill -0 "$cupsd_pid" 2>/dev/null ||
      "$1" "cupsd did not start: $(tail -3 "$T/log/stdout" "$T/log/error_log" 2>/dev/null | tr '\n' ' ')"
    sleep 0.2
  done
  lpstat -r >/dev/null 2>&1 || "$1" "cupsd did not answer on $sock"
}

# Stops the server as a service stop does (its queues and jobs stay in its directories).
stop_cupsd_now() {
  [ -n "${cupsd_pid:-}" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  cupsd_pid=""
}

stop_private_cupsd() {
  declare -F qv_cleanup >/dev/null && qv_cleanup
  [ -n "${cupsd_pid:-}" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  [ -n "${QV_KEEP:-}" ] || rm -rf "${T:?}"
}

# Waits until the PDF in FILE is whole, its end written (10 s at most).
wait_for_pdf() {
  for _ in $(seq 100); do
    [ -f "$1" ] && tail -c 8 "$1" | grep -q '%%EOF' && return 0
    sleep 0.1
  done
  return 1
}

# Waits until FILE holds at least BYTES bytes (10 s at most).
wait_for_bytes() {
  for _ in $(seq 100); do
    [ -f "$1" ] && [ "$(stat -c %s "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
