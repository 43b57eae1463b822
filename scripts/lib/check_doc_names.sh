#!/usr/bin/env bash
# check_doc_names.sh ROOT DOC
#
# Holds a page of the documentation to the code it names. In DOC (a Markdown
# file), every `quoted` name is checked against the project under ROOT:
#   - a path (it holds a '/') must exist;
#   - in a table row whose cells name files, each function of the row must be
#     defined or declared in one of them (`Panel::run_frame` as
#     "Panel::run_frame(", `load_gauge_module` as "load_gauge_module(");
#   - any other identifier (a '_' or '::' in it) must occur in a source file;
#   - a name of the page's JavaScript, a method `FlightCore.submit` or a
#     function in camel case `installPanelInput`, is held as a C++ name is:
#     "submit(" in one of its row's files, or in a source file.
# Prints one line per name not found; a page that names nothing fails.
set -uo pipefail
root=$1
doc=$2
cd "$root" || exit 2
[ -f "$doc" ] || { echo "no page $doc"; exit 2; }

source_folders=$(for folder in frame platform fma autopilot nav2 host tools web tests bench fuzz scripts; do
    [ -d "$folder" ] && printf '%s ' "$folder"
done)
identifier='^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_~][A-Za-z0-9_]*)*(::)?$'
script_name='^([A-Z][A-Za-z0-9]*\.[a-z][A-Za-z0-9]*|[a-z]+[A-Z][A-Za-z0-9]*)$'
checked=0
missing=0
miss() {
    echo "$doc:$1: $2"
    missing=$((missing + 1))
}

number=0
while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    names=$(grep -o '`[^`]*`' <<<"$line" | tr -d '`')
    [ -n "$names" ] || continue
    row_files=""
    if [[ $line == \|* ]]; then
        row_files=$(grep -o '`[^` ]*/[^` ]*\.[a-z]*`' <<<"$line" | tr -d '`' | tr '\n' ' ')
    fi
    while IFS= read -r name; do
        if [[ $name == */* && $name != *" "* ]]; then
            checked=$((checked + 1))
            [ -e "$name" ] || miss "$number" "no file or folder $name"
        elif [[ $name =~ $identifier || $name =~ $script_name ]] &&
            [[ $name == *_* || $name == *::* || $name =~ $script_name ]]; then
            checked=$((checked + 1))
            local_name=${name%::}
            local_name=${local_name##*.}
            if [ -n "$row_files" ]; then
                found=0
                for file in $row_files; do
                    if [ -f "$file" ] && grep -qF "$local_name(" "$file"; then found=1; break; fi
                done
                ((found)) || miss "$number" "$name is in none of $row_files"
            elif ! grep -rqw --include='*.cpp' --include='*.h' --include='*.js' --include='*.py' \
                -- "${local_name##*::}" $source_folders; then
                miss "$number" "$name is in no source file"
            fi
        fi
    done <<<"$names"
done <"$doc"

if ((checked == 0)); then
    echo "$doc names nothing to check"
    exit 1
fi
echo "$doc: $checked names checked, $missing not found"
((missing == 0))
