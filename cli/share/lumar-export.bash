# Bash completion of lumar-export: options, format names, files, and the
# property names of --set (asked from the program for the chosen format).

_lumar_export() {
    local cur prev words cword
    _init_completion -n = || return

    local i format=""
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            --format) format="${words[i + 1]}" ;;
            --format=*) format="${words[i]#--format=}" ;;
        esac
    done

    case "$prev" in
        -o|--output|--csv|--xls-style)
            _filedir
            return ;;
        --db)
            _filedir '@(db|sqlite|sqlite3)'
            return ;;
        --format)
            COMPREPLY=($(compgen -W "$("$1" --list-formats 2>/dev/null | cut -d' ' -f1)" -- "$cur"))
            return ;;
        --set)
            local names
            names=$("$1" ${format:+--format "$format"} --list-properties 2>/dev/null |
                    sed -n 's/^\([A-Za-z][A-Za-z0-9_.]*\) =.*/\1=/p')
            compopt -o nospace
            COMPREPLY=($(compgen -W "$names" -- "$cur"))
            return ;;
        --csv-separator)
            COMPREPLY=($(compgen -W ", ';' tab" -- "$cur"))
            return ;;
        --table|--query|--pg|--mysql|--odbc|--codepage)
            return ;;
    esac

    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$("$1" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u) -o -h" -- "$cur"))
    fi
}
complete -F _lumar_export lumar-export
