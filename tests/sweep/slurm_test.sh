#!/usr/bin/env bash
# Tests the README's Slurm job-array recipe for novric-sweep on a real
# Slurm: slurm_test.sh NOVRIC_SWEEP NOVRIC EXAMPLES_DIR README
#
# As root, with Debian's slurm-wlm and munge, it starts a one-node cluster
# of its own in a temporary folder, without systemd: munged as the user
# munge with the key of /etc/munge on a socket of its own, then slurmctld
# and slurmd on free ports, with their state, spool, pid and log files in
# the folder. It plans an 8-run sweep of the demo, runs the README's
# commands (taken from the README itself, the sweep's folder put in place
# of /shared/sweep), waits for the array and collects it; the table must be
# that of novric-sweep run on the same grid. The daemons it started, and
# only those, are stopped by their process IDs when it ends. Without root,
# or without the packages, it is skipped (exit status 77).
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}

[ "$EUID" -eq 0 ] || skip "the Slurm recipe's test starts munged, slurmctld and slurmd, which needs root"
for tool in munged slurmctld slurmd sbatch squeue sinfo setpriv python3; do
  command -v "$tool" >/dev/null 2>&1 ||
    skip "$tool not found: the test needs Debian's slurm-wlm and munge (bash tools/check_deps.sh test installs them)"
done
id munge >/dev/null 2>&1 || skip "no user munge: install Debian's munge"
key=/etc/munge/munge.key
[ -f "$key" ] || skip "no munge key $key: reinstall Debian's munge, which makes one"

sweep=$(realpath "$1")
novric=$(realpath "$2")
examples=$(realpath "$3")
readme=$(realpath "$4")

work=$(mktemp -d)
# munged runs as munge and must reach its folder.
chmod 755 "$work"
daemons=()
job=
stop_daemons() {
  local pid
  # A task still running is ended by Slurm itself, while it is there.
  [ -z "$job" ] || scancel "$job" 2>/dev/null
  for pid in "${daemons[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${daemons[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
}
cleanup() {
  stop_daemons
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
cd "$work" || exit 1

# Shows the daemons' logs when a step fails, then ends the test.
fail_with_logs() {
  echo "FAIL: $*"
  for log in munge/munged.out slurm/slurmctld.out slurm/slurmd.out; do
    [ -f "$log" ] && { echo "--- $log (last lines)"; tail -n 30 "$log"; }
  done
  exit 1
}

# munged, as the user munge, on a socket of its own, in the foreground so
# that its process ID is the one started here (setpriv execs it in its own
# place).
# Its folder is munge's; clients reach the socket in it, so every user may
# pass through it.
mkdir munge
chown munge:munge munge
chmod 755 munge
socket=$work/munge/munge.socket
setpriv --reuid=munge --regid=munge --init-groups munged --foreground \
  --key-file="$key" --socket="$socket" --pid-file="$work/munge/munged.pid" \
  --seed-file="$work/munge/munged.seed" --log-file="$work/munge/munged.log" \
  >munge/munged.out 2>&1 &
daemons+=($!)
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || fail_with_logs "munged did not open its socket"

# Two free ports on the loopback, for slurmctld and slurmd.
read -r ctld_port slurmd_port < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])
')
host=$(hostname -s)
cpus=$(nproc)
mkdir -p slurm/state slurm/spool
conf=$work/slurm/slurm.conf
cat >"$conf" <<EOF
ClusterName=novrictest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$socket
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/backfill
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
ReturnToService=2
StateSaveLocation=$work/slurm/state
SlurmdSpoolDir=$work/slurm/spool
SlurmctldPidFile=$work/slurm/slurmctld.pid
SlurmdPidFile=$work/slurm/slurmd.pid
SlurmctldLogFile=$work/slurm/slurmctld.log
SlurmdLogFile=$work/slurm/slurmd.log
NodeName=novric-node NodeHostname=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=novric Nodes=novric-node Default=YES MaxTime=INFINITE State=UP
EOF
# The commands of the recipe, and the daemons, read this configuration.
export SLURM_CONF=$conf

slurmctld -D -i -f "$conf" >slurm/slurmctld.out 2>&1 &
daemons+=($!)
slurmd -D -N novric-node -f "$conf" >slurm/slurmd.out 2>&1 &
daemons+=($!)
up=0
for _ in $(seq 150); do
  if sinfo -h -n novric-node -o '%t' 2>/dev/null | grep -qx 'idle'; then
    up=1
    break
  fi
  sleep 0.2
done
[ "$up" = 1 ] || fail_with_logs "the node did not come up idle"
check "a one-node cluster starts: munged, slurmctld and slurmd, the node idle"
[ "$(cat "/proc/${daemons[0]}/comm")" = munged ] &&
  [ "$(cat "/proc/${daemons[1]}/comm")" = slurmctld ] &&
  [ "$(cat "/proc/${daemons[2]}/comm")" = slurmd ]
check "the process IDs kept are those of the three daemons started here"

# The README's recipe: the lines of its Slurm block, before and after the
# comment that waits for the array, with the sweep's folder in place of
# /shared/sweep.
dir=$work/sweep
recipe=$(awk '
  /^A Slurm job array/ { found = 1; next }
  found && /^    / { print substr($0, 5); inblock = 1; next }
  found && inblock && !/^    / { exit }
' "$readme")
[ -n "$recipe" ] || fail_with_logs "the README has no Slurm recipe after 'A Slurm job array'"
submit=$(printf '%s\n' "$recipe" | sed -n '/^# when the array has finished/q;p' | sed "s|/shared/sweep|$dir|g")
collect=$(printf '%s\n' "$recipe" | sed -n '/^# when the array has finished/,$p' | sed "s|/shared/sweep|$dir|g")
printf '%s\n' "$submit" | grep -q 'sbatch --array=1-' &&
  printf '%s\n' "$collect" | grep -q 'novric-sweep collect'
check "the README's recipe: sbatch of the array, then collect"

# An 8-run plan of the demo.
grid=(--set "COST_FACTOR=5,10" --set "KEEP_ROWS=1,3,5,7")
"$sweep" plan "$examples/demo.corpus" --params "$examples/demo.params" "${grid[@]}" \
  --novric "$novric" --out "$dir" >plan.out 2>&1 && [ "$(wc -l <"$dir/jobs.txt")" = 8 ]
check "novric-sweep plan writes eight jobs"

# The recipe's own lines, run by bash from the folder of the submission,
# with novric-sweep on the PATH.
PATH=$(dirname "$sweep"):$PATH
export PATH
mkdir submit
(cd submit && bash -euc "$submit") >submit.out 2>&1
check "the README's sbatch command submits the array"
job=$(sed -n 's/^Submitted batch job \([0-9][0-9]*\)$/\1/p' submit.out)
[ -n "$job" ] || fail_with_logs "sbatch printed no job ID: $(cat submit.out)"

# Waits for the array: no task of it left in the queue.
done_waiting=0
for _ in $(seq 600); do
  if [ -z "$(squeue -h -r -j "$job" -o '%i' 2>/dev/null)" ]; then
    done_waiting=1
    break
  fi
  sleep 0.5
done
[ "$done_waiting" = 1 ] || fail_with_logs "the array $job did not finish within 300 s"
tasks=$(find submit -name "slurm-${job}_*.out" | wc -l)
[ "$tasks" = 8 ]
check "the array ran eight tasks, each with its output file"
[ -z "$(find submit -name "slurm-${job}_*.out" -size +0c)" ]
check "no task wrote anything on its standard output or error"
sacct_states=$(scontrol show job "$job" 2>/dev/null | grep -o 'JobState=[A-Z]*' | sort -u)
[ -z "$sacct_states" ] || [ "$sacct_states" = "JobState=COMPLETED" ]
check "every task of the array completed (${sacct_states:-no longer listed})"
ran=$(find "$dir/runs" -name run.status | wc -l)
[ "$ran" = 8 ]
check "each task ran its run: eight status files"

(cd submit && bash -euc "$collect") >collect.out 2>&1
check "the README's collect builds the results"
[ "$(wc -l <"$dir/results.tsv")" = 9 ] && [ -s "$dir/index.html" ]
check "results.tsv has a header and eight rows, and the page is written"
status_col=$(head -n 1 "$dir/results.tsv" | tr '\t' '\n' | grep -nx status | cut -d: -f1)
[ -n "$status_col" ] &&
  [ "$(awk -F'\t' -v c="$status_col" 'NR > 1 && $c == "ok"' "$dir/results.tsv" | wc -l)" = 8 ]
check "every row of the table is ok"

# The same grid by novric-sweep run on this machine: the same table, up to
# the wall time and memory columns.
without_times() { awk -F'\t' -v OFS='\t' '{ NF -= 2; print }' "$1"; }
"$sweep" run "$examples/demo.corpus" --params "$examples/demo.params" "${grid[@]}" \
  --novric "$novric" --jobs 2 --out local >local.out 2>&1
check "novric-sweep run of the same grid"
diff <(without_times local/results.tsv) <(without_times "$dir/results.tsv")
check "the table collected after Slurm is the table of run, up to the times"

stop_daemons
stopped=1
for pid in "${daemons[@]}"; do kill -0 "$pid" 2>/dev/null && stopped=0; done
daemons=()
[ "$stopped" = 1 ]
check "the test's own daemons are stopped"

finish_checks slurm
