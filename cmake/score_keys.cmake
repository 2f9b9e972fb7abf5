# vandrel_check_score_keys(SCORE...): each score has a key of its own. A level names its track by the key alone, so two
# scores of one key, in two folders, would leave it unknown which one plays.
function(vandrel_check_score_keys)
    foreach(score ${ARGN})
        get_filename_component(key ${score} NAME_WE)
        if(DEFINED score_of_${key})
            message(FATAL_ERROR "${score}:1: the key \"${key}\" is already given by ${score_of_${key}}")
        endif()
        set(score_of_${key} ${score})
    endforeach()
endfunction()
