#!/usr/bin/env bash
# Runs one command of docs/scale.md, as the page shows it, on a generated file of boards, and
# compares what it prints with plain nuvrel-solve on the same file.
#
# Usage: scale_test.sh NUVREL_SOLVE SCALE_MD SAMPLE_BOARDS NAME
#
# The page marks each command it shows with a comment line
#     <!-- scale-test NAME: CHECK... -->
# followed by the command as an indented block. CHECK words:
#     answers   answers.txt is byte for byte plain nuvrel-solve's answers; standard error has
#               one message per bad line and nothing else; the command fails as plain
#               nuvrel-solve does (the input has bad lines)
#     messages  answers.txt as above, and standard error is byte for byte plain
#               nuvrel-solve's messages, global line numbers included
#     ssh       the command reaches 127.0.0.1 through an sshd started here, on a free port,
#               with a throwaway key, as the current user
# Sizes are scaled down so that the small file spans many blocks: a positive `--block SIZE`
# becomes `--block 32k`, and `lines=N` becomes `lines=200`.
# Exit 77 (skipped) with the reason when a tool the command needs is missing.
set -uo pipefail

solver=$1 page=$2 sample=$3 name=$4

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

command -v parallel > /dev/null || skip "GNU parallel is not installed (Debian package parallel)"
parallel --version 2> /dev/null | grep -q 'GNU parallel' ||
  skip "the parallel found is not GNU parallel: $(command -v parallel)"

# The command after its marker: the indented lines up to the first line that is not.
marker=$(grep -E "^<!-- scale-test $name:[a-z ]+-->\$" "$page") ||
  fail "no marker '<!-- scale-test $name: ... -->' in $page"
checks=$(echo "$marker" | sed -E 's/^<!-- scale-test [^:]*:(.*)-->$/\1/')
command_text=$(awk -v marker="$marker" '
  $0 == marker { found = 1; next }
  found && !started && $0 == "" { next }
  found && /^    / { started = 1; print substr($0, 5); next }
  found { exit }' "$page")
[ -n "$command_text" ] || fail "no indented command after the marker of $name"
command_text=$(echo "$command_text" |
  sed -E -e 's/--block [0-9]+[kKmMgG]?( |$)/--block 32k\1/g' -e 's/^lines=[0-9]+$/lines=200/')
echo "command as run:"
echo "$command_text"

case " $checks " in
  *" ssh "*) want_ssh=1 ;;
  *) want_ssh=0 ;;
esac

work=$(mktemp -d -t nuvrel-scale.XXXXXX) || fail "cannot make a scratch folder"
sshd_pid=
cleanup() {
  if [ -n "$sshd_pid" ]; then
    kill "$sshd_pid" 2> /dev/null
    wait "$sshd_pid" 2> /dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# nuvrel-solve by its name, as the page calls it, here and in the sessions sshd starts.
mkdir "$work/bin" "$work/home" "$work/tmp"
ln -s "$solver" "$work/bin/nuvrel-solve"
export PATH="$work/bin:$PATH"
# GNU parallel keeps its state under $HOME and its buffered output in $TMPDIR: both in the
# scratch folder, so nothing is left behind.
export HOME="$work/home" TMPDIR="$work/tmp"

# The boards: generated solved grids with cells taken off, the sample file's boards (no
# solution, inconsistent, several solutions) every 97 lines, and lines that are no board (short,
# long, a bad character) at the first and last line of 200-line blocks and between, with a
# byte-order mark on the first. Comments, blank lines and CRLF line ends as files have them;
# the last line has no line end.
awk -v sample="$sample" '
  function next_random() { seed = (seed * 48271) % 2147483647; return seed }
  function board(    r, c, d, i, j, t, perm, rows, cols, line, band, stack) {
    for (d = 1; d <= 9; ++d) perm[d] = d
    for (d = 9; d > 1; --d) { j = next_random() % d + 1; t = perm[d]; perm[d] = perm[j]; perm[j] = t }
    # Rows swapped within their band and bands among themselves keep a grid valid; the same
    # for columns.
    for (i = 0; i < 9; ++i) { rows[i] = i; cols[i] = i }
    for (band = 0; band < 3; ++band) {
      j = 3 * band + next_random() % 3; t = rows[3 * band]; rows[3 * band] = rows[j]; rows[j] = t
      j = 3 * band + next_random() % 3; t = cols[3 * band]; cols[3 * band] = cols[j]; cols[j] = t
    }
    stack = next_random() % 3
    line = ""
    for (r = 0; r < 9; ++r)
      for (c = 0; c < 9; ++c) {
        i = rows[r]; j = (3 * stack + cols[c]) % 9
        if (next_random() % 100 < 58) { line = line "."; continue }
        line = line perm[((i % 3) * 3 + int(i / 3) + j) % 9 + 1]
      }
    return line
  }
  BEGIN {
    seed = 20261225
    while ((getline s < sample) > 0) samples[sampleCount++] = s
    bad[1] = "\357\273\277" board()
    bad[200] = "123456789"
    bad[201] = board() "x"
    bad[400] = board() "1"
    bad[1999] = "..3..x"
    bad[2600] = "1234567890" board()
    bad[3733] = "#" board()
    bad[4401] = board() "  x"
    bad[5999] = "a" substr(board(), 2)
    for (n = 1; n <= 6000; ++n) {
      if (n in bad) line = bad[n]
      else if (n % 97 == 0) line = samples[n % sampleCount]
      else if (n % 389 == 0) line = ""
      else if (n % 613 == 0) line = "# generated"
      else if (n % 251 == 0) line = "  " board() "\r"
      else line = board()
      printf "%s%s", line, (n < 6000 ? "\n" : "")
    }
  }' > "$work/puzzles.txt" || fail "cannot generate the boards"

(cd "$work" && nuvrel-solve < puzzles.txt > expected.txt 2> expected.err)
expected_status=$?
[ "$expected_status" -eq 1 ] ||
  fail "plain nuvrel-solve exited $expected_status on the generated file, not 1 (bad lines)"
[ "$(wc -l < "$work/expected.err")" -ge 7 ] || fail "plain nuvrel-solve reported fewer bad lines than made"

# An sshd of the test's own on 127.0.0.1 that takes the throwaway key of the current user, and
# a client configuration that goes there: GNU parallel calls ssh as $PARALLEL_SSH says.
start_sshd() {
  local sshd tool
  sshd=$(command -v sshd || echo /usr/sbin/sshd)
  [ -x "$sshd" ] || skip "sshd is not installed (Debian package openssh-server, which scripts/deps.sh leaves out, as installing it starts the system's ssh server)"
  for tool in ssh ssh-keygen; do
    command -v "$tool" > /dev/null || skip "$tool is not installed (Debian package openssh-client)"
  done
  ssh-keygen -q -t ed25519 -N '' -C nuvrel-scale-host -f "$work/host_key" &&
    ssh-keygen -q -t ed25519 -N '' -C nuvrel-scale-user -f "$work/user_key" ||
    fail "ssh-keygen could not make the keys"
  cp "$work/user_key.pub" "$work/authorized_keys"

  # sshd run by root wants its privilege separation folder, which only the system's own sshd
  # service makes; without it, one in a mount namespace of its own, so the system is not
  # touched.
  local launch=("$sshd")
  if [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
    command -v unshare > /dev/null ||
      skip "sshd run as root needs /run/sshd, which is missing, and unshare is not installed"
    unshare --mount true 2> /dev/null ||
      skip "sshd run as root needs /run/sshd, which is missing, and no mount namespace can be made here"
    launch=(unshare --mount sh -c 'mount -t tmpfs -o mode=755 nuvrel-scale-run /run &&
      mkdir -m 755 /run/sshd && exec "$0" "$@"' "$sshd")
  fi

  local attempt port
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 40000))
    cat > "$work/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.pid
AllowUsers $(id -un)
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
StrictModes no
SetEnv PATH=$work/bin:/usr/local/bin:/usr/bin:/bin TMPDIR=$work/tmp
EOF
    "${launch[@]}" -D -e -f "$work/sshd_config" 2> "$work/sshd.log" &
    sshd_pid=$!
    local tries
    for tries in $(seq 50); do
      grep -q 'Server listening' "$work/sshd.log" && break
      kill -0 "$sshd_pid" 2> /dev/null || break
      sleep 0.1
    done
    if grep -q 'Server listening' "$work/sshd.log"; then
      break
    fi
    kill "$sshd_pid" 2> /dev/null
    wait "$sshd_pid" 2> /dev/null
    sshd_pid=
    grep -q 'Address already in use' "$work/sshd.log" && continue
    fail "sshd did not start: $(cat "$work/sshd.log")"
  done
  [ -n "$sshd_pid" ] || fail "no free port for sshd after 10 tries"

  echo "[127.0.0.1]:$port $(cut -d ' ' -f 1,2 "$work/host_key.pub")" > "$work/known_hosts"
  cat > "$work/ssh_config" <<EOF
Host 127.0.0.1
  Port $port
  User $(id -un)
  IdentityFile $work/user_key
  IdentitiesOnly yes
  UserKnownHostsFile $work/known_hosts
  StrictHostKeyChecking yes
  BatchMode yes
  LogLevel ERROR
EOF
  export PARALLEL_SSH="ssh -F $work/ssh_config"
  local greeting
  greeting=$($PARALLEL_SSH 127.0.0.1 'command -v nuvrel-solve' 2>&1) ||
    fail "ssh to 127.0.0.1:$port failed: $greeting; sshd said: $(cat "$work/sshd.log")"
  [ "$greeting" = "$work/bin/nuvrel-solve" ] ||
    fail "the ssh session finds nuvrel-solve as '$greeting', not the one under test"
}
[ "$want_ssh" -eq 1 ] && start_sshd

(cd "$work" && bash -c "$command_text" < /dev/null > command.out 2> command.err)
status=$?
echo "exit status $status"
echo "standard error:"
cat "$work/command.err"

[ -f "$work/answers.txt" ] || fail "the command wrote no answers.txt"
cmp "$work/expected.txt" "$work/answers.txt" ||
  fail "the answers differ from plain nuvrel-solve's"
[ ! -s "$work/command.out" ] || fail "the command printed on standard output: $(head -c 500 "$work/command.out")"

for check in $checks; do
  case $check in
    answers)
      [ "$status" -ne 0 ] || fail "the command succeeded although some lines are no board"
      stray=$(grep -v '^nuvrel-solve: (standard input):[0-9]*:[0-9]*: ' "$work/command.err")
      [ -z "$stray" ] || fail "standard error has more than nuvrel-solve's messages: $stray"
      [ "$(wc -l < "$work/command.err")" -eq "$(wc -l < "$work/expected.err")" ] ||
        fail "the number of messages differs from plain nuvrel-solve's"
      ;;
    messages)
      diff "$work/expected.err" "$work/command.err" ||
        fail "the messages differ from plain nuvrel-solve's (the global line numbers)"
      ;;
    ssh) ;;
    *) fail "unknown check '$check' in the marker of $name" ;;
  esac
done
echo "PASS: $name ($checks)"
