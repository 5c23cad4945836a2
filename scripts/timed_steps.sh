# shellcheck shell=bash
# The test command's steps, each timed: `step NAME COMMAND [ARG...]` runs one and tells its wall
# time as it ends; when the run ends, passed or failed, a table of every step's time follows, the
# failed one marked, so that a step growing slower shows in every run's log. Beside the wall time
# stands the processor time the step's programs used (user and system, every core added up): on a
# machine shared with other work the wall time swells, the processor time much less. Sourced by
# scripts/test.sh, which runs with `set -e`: a failing command ends the run inside its step.

step_names=()
step_wall=()
step_cpu=()
step_results=()
running_step=""
running_since=0
running_cpu_since=0
children_cpu=0
clock_ticks=$(getconf CLK_TCK)

# The processor time of this shell's finished children in clock ticks (cutime and cstime in
# /proc), read without starting a process of its own.
read_children_cpu() {
  local -a stat
  read -r -a stat </proc/$$/stat
  children_cpu=$((stat[15] + stat[16]))
}

step() {
  running_step=$1
  shift
  running_since=$SECONDS
  read_children_cpu
  running_cpu_since=$children_cpu
  echo "=== $running_step"
  "$@"
  end_step passed
}

end_step() {
  local wall=$((SECONDS - running_since))
  read_children_cpu
  local cpu=$(((children_cpu - running_cpu_since) / clock_ticks))
  step_names+=("$running_step")
  step_wall+=("$wall")
  step_cpu+=("$cpu")
  step_results+=("$1")
  echo "=== $running_step: $1 in $wall s (processor time $cpu s)"
  running_step=""
}

print_step_times() {
  local status=$?
  if [ -n "$running_step" ]; then
    end_step "FAILED (exit status $status)"
  fi
  local wall=0 cpu=0 i
  echo
  echo "=== Step times, in seconds"
  printf '  %-16s %6s %6s\n' step wall cpu
  for i in "${!step_names[@]}"; do
    printf '  %-16s %6d %6d  %s\n' "${step_names[$i]}" "${step_wall[$i]}" "${step_cpu[$i]}" \
      "${step_results[$i]}"
    wall=$((wall + step_wall[i]))
    cpu=$((cpu + step_cpu[i]))
  done
  printf '  %-16s %6d %6d\n' "all steps" "$wall" "$cpu"
}

trap print_step_times EXIT
