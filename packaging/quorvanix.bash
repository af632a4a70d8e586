# bash completion for quorvanix: its commands and options, the values of --encoding,
# --codepage and --mode, device names and CUPS queues for --to, and file names.

_quorvanix_queues() {
  # The CUPS destinations, one a line; nothing when CUPS is not there.
  command -v lpstat >/dev/null 2>&1 && lpstat -e 2>/dev/null
}

_quorvanix() {
  # bash splits words at ":" too; "cups:office" is one word here, and what is offered
  # loses the part up to its last ":", which bash keeps on the line.
  local i=$COMP_CWORD cur="${COMP_WORDS[COMP_CWORD]}"
  while [ "$i" -gt 2 ] && { [ "${COMP_WORDS[i-1]}" = ":" ] || [ "${cur:0:1}" = ":" ]; }; do
    i=$((i - 1))
    cur="${COMP_WORDS[i]}$cur"
  done
  local prev="${COMP_WORDS[i-1]}" command="${COMP_WORDS[1]}" opts
  COMPREPLY=()
  _quorvanix_body
  local kept="${cur%"${cur##*:}"}"
  [ -n "$kept" ] && COMPREPLY=("${COMPREPLY[@]#"$kept"}")
  return 0
}

_quorvanix_body() {
  if [ "$i" -eq 1 ]; then
    COMPREPLY=($(compgen -W "print pages inspect --help --version -h -V" -- "$cur"))
    return
  fi
  case "$prev" in
    --encoding)
      COMPREPLY=($(compgen -W "auto cp437 utf-8" -- "$cur"))
      return ;;
    --codepage)
      COMPREPLY=($(compgen -W "437 utf-8 cp850 cp858 cp1252 iso-8859-1 iso-8859-15" -- "$cur"))
      return ;;
    --mode)
      COMPREPLY=($(compgen -W "0 1 2 3" -- "$cur"))
      return ;;
    --to)
      local q specs=""
      for q in $(_quorvanix_queues); do
        specs="$specs cups:$q cups-raw:$q cups-text:$q cups-pages:$q"
      done
      COMPREPLY=($(compgen -W "- PRN LPT1 LPT2 LPT3 COM1 COM2 COM3 COM4 AUX NUL \
        cups: cups-raw: cups-text: cups-pages: pdf: $specs" -- "$cur") $(compgen -f -- "$cur"))
      return ;;
    --settings)
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
    --margins | --page-length | --skip | --pages | --copies)
      return ;;
  esac
  case "$command" in
    print)
      opts="--to --redirect --settings --mode --header --no-header --line-numbers --margins
            --page-length --skip --pages --copies --box --filter --encoding --codepage
            --verbose --help --version" ;;
    pages)
      opts="--settings --header --no-header --line-numbers --margins --page-length --skip
            --box --filter --encoding --codepage --help --version" ;;
    inspect)
      opts="--encoding --help --version" ;;
    *)
      return ;;
  esac
  if [[ "$cur" == -?* ]]; then
    COMPREPLY=($(compgen -W "$opts" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}
complete -o filenames -F _quorvanix quorvanix
